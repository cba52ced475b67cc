/*
 * Looks up a function in a real library and a font in its package's directory, then checks that a
 * missing one is refused with a text naming what is absent.
 */
#include "host/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/failure.h"
#include "host/font_files.h"

namespace {

// The failure's text, or "" when the step succeeds.
template <typename Step>
std::string RefusalOf(Step step) {
  // The callers look for a part of the text, so the message may say more. A step that does not
  // throw gives "", in which no expected text is found.
  try {
    step();
  } catch (const host::Failure& failure) {
    EXPECT_EQ(failure.code(), host::kDeviceUnavailable);
    return failure.what();
  }
  return "";
}

TEST(SharedLibrary, GivesItsFunctionsAndNamesWhatIsMissing) {
  const host::SharedLibrary c = host::SharedLibrary::Open("libc.so.6");
  // The looked-up address has no usable type, so it is cast to strlen's own before the call.
  auto* length = reinterpret_cast<decltype(&std::strlen)>(c.Function("strlen"));
  EXPECT_EQ(length("four"), 4u);
  EXPECT_NE(
      RefusalOf([&] { c.Function("NoSuchFunction"); }).find("libc.so.6 has no NoSuchFunction"),
      std::string::npos);
  EXPECT_NE(RefusalOf([] {
              host::SharedLibrary::Open("libhrslat-none.so");
            }).find("The library libhrslat-none.so cannot be loaded"),
            std::string::npos);
}

TEST(FontFile, IsThePackagesFileOrNamesThePackage) {
  EXPECT_EQ(host::FontFile("DejaVuSans.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_NE(RefusalOf([] {
              host::FontFile("NoSuchFont.ttf");
            }).find("install the package fonts-dejavu-core"),
            std::string::npos);
}

}  // namespace
