#pragma once
// Who may do what with a file that a write replaces, carried over to the file
// that takes its place (SaveFile.h says the rule): its access control list,
// or its permission bits where the file system keeps no list, and the
// extended attributes the writer may set. Internal to TSaveFile.

#include <sys/stat.h>
#include <sys/types.h>

// What the new file keeps of the old one's owner and group.
struct TKeptOwners {
  bool owner = false;
  bool group = false;
};

// Gives the temporary file `fd`, still empty and already given what it keeps
// of the owner and group, the access of the old file `old` (a descriptor of
// it, O_PATH will do; -1 when it could not be opened) whose status is `st`:
// its extended attributes of the user's own ("user.*") and its SELinux label
// where it has one, and its access control list, in which whatever cannot be
// kept lets no one do more than the old file did: a group not kept lets its
// new members do no more than anyone could, and the old group's members,
// who are now among the others, no more than the group could; an owner not
// kept (the file is then the writer's) leaves the writer what `writerAccess`
// says it could do (bits of one class: 4 read, 2 write, 1 execute), and
// lets no group or other do more than the old owner could, who is now among
// them. Others never write. Where the list cannot be set (a file system
// without lists), the permission bits take its owner, group and other
// entries, the group's own entry and never the mask.
void TakeOverAccess(int fd, int old, const struct stat& st, TKeptOwners kept, unsigned writerAccess);
