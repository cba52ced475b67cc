#pragma once
// Permission tests need a user whom permissions bind: CI runs as root, which
// passes every permission check. A test of this fixture runs its steps in a
// child process that has dropped to the user "nobody" and its group, with no
// other groups, as setpriv would run them; where that cannot be done (not
// root, no such user) the test is skipped with the reason.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace testing_support {

class UnprivilegedTest : public testing::Test {
 protected:
  void SetUp() override;

  // The step's result (0 to 255), run as the user; -1 when the child did not
  // end by returning.
  int AsUnprivilegedUser(const std::function<int()>& step) const;

  // Hands a file or directory to the user.
  void GiveToUser(const std::filesystem::path& path) const;

 private:
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace testing_support
