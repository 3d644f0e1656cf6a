#include "platform/base/KeptAccess.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// One entry of an access control list; its permissions as bits of one class.
struct TEntry {
  acl_tag_t tag = ACL_UNDEFINED_TAG;
  unsigned id = 0;  // the user or group of a named entry
  unsigned perms = 0;
};

constexpr std::pair<unsigned, acl_perm_t> kPerms[] = {{4, ACL_READ}, {2, ACL_WRITE}, {1, ACL_EXECUTE}};

// The name by which the system reads the attributes of the file open as
// `fd`: a descriptor opened only to name a file (O_PATH) takes no
// fgetxattr, but the path of its open file does.
std::string OpenFilePath(int fd) {
  char path[40];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return path;
}

// The entries of `acl`, in its order; false when they cannot be read.
bool EntriesOf(acl_t acl, std::vector<TEntry>& entries) {
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY;; which = ACL_NEXT_ENTRY) {
    const int got = acl_get_entry(acl, which, &entry);
    if (got == 0) return true;
    TEntry e;
    acl_permset_t set;
    if (got < 0 || acl_get_tag_type(entry, &e.tag) != 0 || acl_get_permset(entry, &set) != 0) return false;
    for (const auto& [bit, perm] : kPerms)
      if (acl_get_perm(set, perm) == 1) e.perms |= bit;
    if (e.tag == ACL_USER || e.tag == ACL_GROUP) {
      void* qualifier = acl_get_qualifier(entry);
      if (!qualifier) return false;
      e.id = e.tag == ACL_USER ? *static_cast<uid_t*>(qualifier) : *static_cast<gid_t*>(qualifier);
      acl_free(qualifier);
    }
    entries.push_back(e);
  }
}

// Gives the entries of `acl` the permissions of `entries`, which
// EntriesOf read from it.
bool SetPerms(acl_t acl, const std::vector<TEntry>& entries) {
  acl_entry_t entry;
  std::size_t i = 0;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY, ++i) {
    acl_permset_t set;
    if (i >= entries.size() || acl_get_permset(entry, &set) != 0 || acl_clear_perms(set) != 0) return false;
    for (const auto& [bit, perm] : kPerms)
      if ((entries[i].perms & bit) && acl_add_perm(set, perm) != 0) return false;
    if (acl_set_permset(entry, set) != 0) return false;
  }
  return i == entries.size();
}

// The entries of the owner, the owning group and the others, and the mask
// (all permissions when there is none).
struct TClasses {
  unsigned owner = 0, group = 0, others = 0, mask = 07;
};

TClasses ClassesOf(const std::vector<TEntry>& entries) {
  TClasses classes;
  for (const TEntry& e : entries) {
    if (e.tag == ACL_USER_OBJ) classes.owner = e.perms;
    if (e.tag == ACL_GROUP_OBJ) classes.group = e.perms;
    if (e.tag == ACL_OTHER) classes.others = e.perms;
    if (e.tag == ACL_MASK) classes.mask = e.perms;
  }
  return classes;
}

// The permission bits of a file that has no list: the owner's, the owning
// group's own (what it was let do) and the others' entries.
mode_t ModeOf(const std::vector<TEntry>& entries) {
  const TClasses c = ClassesOf(entries);
  return mode_t(c.owner << 6 | (c.group & c.mask) << 3 | c.others);
}

// Makes the entries of the old file those of the new one (KeptAccess.h).
// Who is in which group is not known here, so a cap holds for everyone who
// may fall under an entry: a member of the new owning group may have been
// of the old group, of any named group or among the others; a member of
// the old group, who is among the others when the group is not kept, had
// at least what the old group's entry gave (mask taken into account).
void NoOneGains(std::vector<TEntry>& entries, TKeptOwners kept, uid_t oldOwner, unsigned writerAccess) {
  const TClasses old = ClassesOf(entries);
  unsigned namedGroups = 07;
  for (const TEntry& e : entries)
    if (e.tag == ACL_GROUP) namedGroups &= e.perms & old.mask;
  unsigned otherCap = 05;  // others never write
  unsigned groupCap = 07;  // the owning group's entry
  unsigned namedCap = 07;  // named groups, and a named entry of the old owner
  if (!kept.group) {
    otherCap &= old.group & old.mask;
    groupCap &= old.others & 05 & old.group & old.mask & namedGroups;
  }
  if (!kept.owner) {
    otherCap &= old.owner;
    groupCap &= old.owner;
    namedCap &= old.owner;
  }
  for (TEntry& e : entries) {
    if (e.tag == ACL_USER_OBJ && !kept.owner) e.perms = writerAccess & 07;
    if (e.tag == ACL_GROUP_OBJ) e.perms &= groupCap;
    if (e.tag == ACL_GROUP || (e.tag == ACL_USER && e.id == oldOwner)) e.perms &= namedCap;
    if (e.tag == ACL_OTHER) e.perms &= otherCap;
  }
}

// The extended attributes of the file at `path` that a writer may give its
// own file: the user's ("user.*") and the SELinux label. One that cannot be
// read or set is left out.
void CopyAttributes(int fd, const char* path) {
  std::vector<char> names(1024);
  ssize_t size;
  while ((size = ::listxattr(path, names.data(), names.size())) < 0 && errno == ERANGE) names.resize(names.size() * 4);
  if (size <= 0) return;
  std::vector<char> value(256);
  for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
    if (std::strncmp(name, "user.", 5) != 0 && std::strcmp(name, "security.selinux") != 0) continue;
    ssize_t length;
    while ((length = ::getxattr(path, name, value.data(), value.size())) < 0 && errno == ERANGE)
      value.resize(value.size() * 4);
    if (length >= 0) ::fsetxattr(fd, name, value.data(), std::size_t(length), 0);
  }
}

}  // namespace

void TakeOverAccess(int fd, int old, const struct stat& st, TKeptOwners kept, unsigned writerAccess) {
  const std::string path = old >= 0 ? OpenFilePath(old) : std::string();
  if (old >= 0) CopyAttributes(fd, path.c_str());
  acl_t acl = old >= 0 ? acl_get_file(path.c_str(), ACL_TYPE_ACCESS) : nullptr;
  // Where the file system keeps no lists, the permission bits are the
  // whole truth. Where the list could not be read for another reason, the
  // group bits may be the mask of a list that gives the group itself less:
  // the group then gets nothing.
  const bool unknown = !acl && (old < 0 || errno != EOPNOTSUPP);
  if (!acl) acl = acl_from_mode(st.st_mode);
  std::vector<TEntry> entries;
  if (!acl || !EntriesOf(acl, entries)) {
    entries = {{ACL_USER_OBJ, 0, (st.st_mode >> 6) & 07u}, {ACL_GROUP_OBJ, 0, (st.st_mode >> 3) & 07u},
               {ACL_OTHER, 0, st.st_mode & 07u}};
    if (acl) acl_free(acl);
    acl = nullptr;
  }
  if (unknown)
    for (TEntry& e : entries)
      if (e.tag == ACL_GROUP_OBJ) e.perms = 0;
  NoOneGains(entries, kept, st.st_uid, writerAccess);
  // The list is set even when it only repeats the permission bits: the
  // temporary file may have taken one from its folder's default list.
  if (!acl || !SetPerms(acl, entries) || acl_set_fd(fd, acl) != 0) ::fchmod(fd, ModeOf(entries));
  if (acl) acl_free(acl);
}
