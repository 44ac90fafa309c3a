/*
 * Runs the host program at a fixed date and time and checks that the form's message status shows
 * them: 2021-04-20T08:15:30 is printed as 20.04.2021 and 08.15.30.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/testsupport.h"

TEST(Host, ShowsTheMessageStatusOfTheDemoForm) {
  testsupport::TempDir dir;
  std::string cmd = "KZMV_NOW=2021-04-20T08:15:30 " + std::string(KZMV_BINARY_DIR) + "/zmvhost --neu --data " +
                    dir.File("data") + " > " + dir.File("out.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string out = testsupport::ReadFile(dir.File("out.txt"));
  EXPECT_NE(out.find("  Meldestatus Formular 1 (110121): 2 Meldung bereitgestellt am 20.04.2021 um 08.15.30 Uhr\n"),
            std::string::npos)
      << out;
}
