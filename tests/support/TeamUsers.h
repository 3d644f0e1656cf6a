#pragma once
// The users of a folder a team shares, for tests of who may read and write a
// file that another user saved: ua and ub are in the group team, uc is not,
// and ud shares uc's own group. None has an account: a child of the test
// takes their numbers (AsOrdinaryUser.h), which only root may have it do.
// And the access control lists of files, read and set through libacl.

#include <QString>

#include <string>

#include "support/AsOrdinaryUser.h"

namespace teamusers {

constexpr unsigned kTeam = 4800;
extern const ordinaryuser::TUser kUa, kUb, kUc, kUd;
// A user of the system who made nothing the tests' users own.
constexpr unsigned kStranger = 4805;

// What `user` may do with `path`, as "rw", "r-", "-w" or "--"; "?" and the
// reason when the child failed.
std::string Access(const ordinaryuser::TUser& user, const QString& path);
// The access of ua, ub, uc and ud to `path`: "ua:rw ub:r- uc:-- ud:--".
std::string AccessOfAll(const QString& path);
// What `after` (AccessOfAll) lets someone do that `before` did not, as
// "ub gains r"; empty when no one gains.
std::string Gains(const std::string& before, const std::string& after);

// Sets the access control list of `path` (with `ofFolder`, the default list
// of the folder `path`) from `text` in the form of acl_from_text ("u::rw-,
// u:4803:rw-,g::r--,m::rw-,o::---"); the reason when it cannot, else empty.
std::string SetAccessList(const QString& path, const char* text, bool ofFolder = false);
// The access control list of `path`, in acl_to_any_text's short form with
// numbers: "user::rw-,user:4803:rw-,group::r--,mask::rw-,other::---".
std::string AccessListText(const QString& path);
// True when `path` has an access control list beyond its permission bits.
bool HasAccessList(const QString& path);

}  // namespace teamusers
