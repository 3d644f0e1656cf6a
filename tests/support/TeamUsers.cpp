/*
 * Finds out what the four test users may do with a file by asking as each of them in a child
 * process, and compares two such answers. The answers are strings of fixed layout, which Gains
 * reads by position, so a change of the format in AccessOfAll must be made there too. The rest
 * sets and reads access control lists through libacl, reporting errors as text.
 */
#include "support/TeamUsers.h"

#include <acl/libacl.h>
#include <sys/acl.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstring>

namespace teamusers {

using ordinaryuser::TUser;

const TUser kUa{4801, 4801, {kTeam}};
const TUser kUb{4802, 4802, {kTeam}};
const TUser kUc{4803, 4803, {}};
const TUser kUd{4804, 4803, {}};

std::string Access(const TUser& user, const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  bool ran = false;
  const std::string out = ordinaryuser::RunAs(
      user,
      [&] {
        // access() checks the rights of the real user and group, so it must run inside the child.
        return std::string(::access(local.constData(), R_OK) == 0 ? "r" : "-") +
               (::access(local.constData(), W_OK) == 0 ? "w" : "-");
      },
      &ran);
  return ran ? out : "?" + out;
}

std::string AccessOfAll(const QString& path) {
  const std::pair<const char*, const TUser*> users[] = {{"ua", &kUa}, {"ub", &kUb}, {"uc", &kUc}, {"ud", &kUd}};
  std::string all;
  for (const auto& [name, user] : users)
    all += (all.empty() ? "" : " ") + std::string(name) + ":" + Access(*user, path);
  return all;
}

std::string Gains(const std::string& before, const std::string& after) {
  // A failed child puts "?" and a reason in its part, which shifts the positions after it.
  if (before.size() != after.size()) return "cannot compare \"" + before + "\" with \"" + after + "\"";
  std::string gains;
  // Each user's part is "xx:rw": the name, a colon and two letters.
  for (std::size_t at = 0; at + 5 <= after.size(); at += 6) {
    // In "ua:rw ub:r-" the part of ub starts at 6 and its letters are at 9 and 10. If ub had "--"
    // before, the result is "ub gains r"; a lost right is not reported.
    for (std::size_t i = at + 3; i < at + 5; ++i) {
      if (after[i] != '-' && before[i] == '-')
        gains += (gains.empty() ? "" : ", ") + after.substr(at, 2) + " gains " + after[i];
    }
  }
  return gains;
}

std::string SetAccessList(const QString& path, const char* text, bool ofFolder) {
  acl_t acl = acl_from_text(text);
  if (!acl) return std::string("not a list: ") + text;
  const int set = acl_set_file(QFile::encodeName(path).constData(), ofFolder ? ACL_TYPE_DEFAULT : ACL_TYPE_ACCESS, acl);
  // Kept before acl_free(), which may change errno.
  const int error = errno;
  acl_free(acl);
  return set == 0 ? std::string() : std::string("acl_set_file: ") + std::strerror(error);
}

std::string AccessListText(const QString& path) {
  acl_t acl = acl_get_file(QFile::encodeName(path).constData(), ACL_TYPE_ACCESS);
  if (!acl) return std::string("acl_get_file: ") + std::strerror(errno);
  char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
  const std::string result = text ? text : "acl_to_any_text failed";
  acl_free(text);
  acl_free(acl);
  return result;
}

bool HasAccessList(const QString& path) {
  // The call gives -1 on an error, so a file that cannot be examined counts as having no list.
  return acl_extended_file_nofollow(QFile::encodeName(path).constData()) == 1;
}

}  // namespace teamusers
