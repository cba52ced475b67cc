// The key names a panel library may use, Ctrl twins of the function keys
// among them.

#include "host/panels/key.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::panels {
namespace {

// KeyNamed must return an empty optional for a name it does not know, not some default key. The
// refused names sit just beside valid ones: F13 after F12, a small letter, a digit, no letter or
// two letters after "Ctrl-", and another prefix.
TEST(KeyNamed, NamesEveryKeyAPanelBindsAndNothingElse) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  const std::vector<Case> cases = {
      {"Enter", Key{Key::Kind::kEnter}},
      {"Escape", Key{Key::Kind::kEscape}},
      {"Space", Key::Character(' ')},
      {"q", Key::Character('q')},
      {"F1", Key{Key::Kind::kFunction, 1}},
      {"F12", Key{Key::Kind::kFunction, 12}},
      {"Ctrl-A", Key{Key::Kind::kControl, 'A'}},
      {"Ctrl-E", Key{Key::Kind::kControl, 'E'}},
      {"Ctrl-Z", Key{Key::Kind::kControl, 'Z'}},
      {"F13", std::nullopt},
      {"Ctrl-e", std::nullopt},
      {"Ctrl-1", std::nullopt},
      {"Ctrl-", std::nullopt},
      {"Ctrl-EE", std::nullopt},
      {"Alt-E", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Key> named = KeyNamed(c.name);
    // This must stop the test on a mismatch, since the values of both optionals are read below.
    ASSERT_EQ(named.has_value(), c.key.has_value()) << c.name;
    if (named) {
      EXPECT_EQ(named->kind, c.key->kind) << c.name;
      EXPECT_EQ(named->value, c.key->value) << c.name;
    }
  }
}

TEST(KeyMatches, ACtrlKeyMatchesOnlyItsOwnLetter) {
  // The value holds the capital letter itself, so kind and value must both agree: a typed 'E' has
  // the same value but another kind.
  const Key ctrlE{Key::Kind::kControl, 'E'};
  EXPECT_TRUE(Matches(ctrlE, Key{Key::Kind::kControl, 'E'}));
  EXPECT_FALSE(Matches(ctrlE, Key{Key::Kind::kControl, 'G'}));
  EXPECT_FALSE(Matches(ctrlE, Key::Character('E')));
  EXPECT_FALSE(Matches(ctrlE, Key{Key::Kind::kFunction, 9}));
}

}  // namespace
}  // namespace host::panels
