#pragma once
// Runs part of a test as an ordinary user. Tests often run as root (CI does),
// and root passes every permission check: a folder at 555, a file of another
// user in a sticky folder. What the program does where the system refuses it
// is seen only by a process that the system refuses, so such a case runs in a
// child process that, when this process is root, takes the user "nobody"
// (uid and gid 65534, no supplementary groups) before it calls the code under
// test; run by an ordinary user, the child keeps that user.
//
// The child is a fork of the test process: it sees the test's state, runs the
// body on its one thread and leaves by _exit, so nothing of the parent's (its
// temporary folders, its test results) is touched at its end. What the body
// returns comes back to the parent as text; the parent checks it. A child
// that dies (a crash, a signal) is a failure of the test.

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ordinaryuser {

// The user and group the child takes when this process is root.
constexpr unsigned kUid = 65534;
constexpr unsigned kGid = 65534;

// True when the child runs as another user than this process (this process
// is root).
bool ChildChangesUser();

// Runs `body` in a child process as an ordinary user and returns what it
// returned; `ok` (when given) is false, and the text says why, when the
// child could not be made, could not take the user, did not end normally or
// the body threw (the child then ends at once).
std::string Run(const std::function<std::string()>& body, bool* ok = nullptr);

// A user a child may take: its uid, its group and its other groups. None
// needs an account: the system checks numbers.
struct TUser {
  unsigned uid = kUid;
  unsigned gid = kGid;
  std::vector<unsigned> groups;
};

// Runs `body` as Run does, in a child that takes `user` (uid, group and
// other groups, real and effective alike). Only root may: run by another
// user, `ok` is false and the text says so, and no child is made.
std::string RunAs(const TUser& user, const std::function<std::string()>& body, bool* ok = nullptr);

// Lets the ordinary user reach `path`: every folder above it (up to "/")
// gets search permission for others, as the test's own temporary folders are
// made without it. The folders' other permissions stay.
void LetReach(const QString& path);

// Gives `path` and everything below it (links not followed) to the ordinary
// user, when this process is root; otherwise leaves it as it is (it is the
// user's own already). Reachable as LetReach makes it.
void GiveTree(const QString& path);

}  // namespace ordinaryuser
