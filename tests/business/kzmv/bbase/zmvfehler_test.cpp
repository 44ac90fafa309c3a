#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bbase/zmvfehler.h"
#include "vakit/messagequeue.h"

namespace {

// Two reporters of one batch: each line names the place its caller gave and
// the caller's own line.
TEST(ZmvFehler, EachCallerNamesItsOwnPlaceAndLine) {
  GetMessageQueue().Clear();
  const int zeileA = __LINE__ + 1;
  ZMVFehler("formzmv", "Fehler beim Sperren, Formular ist bereits gesperrt!");
  const int zeileB = __LINE__ + 1;
  ZMVFehler("prjzmvip/tzmvproject.cpp", PtString("maximale AN-ID ist 9: ") + PtString(12));
  const std::vector<std::string> zeilen = GetMessageQueue().LinesUtf8();
  GetMessageQueue().Clear();
  EXPECT_EQ(zeilen, (std::vector<std::string>{
                        "F: formzmv," + std::to_string(zeileA) + ": Fehler beim Sperren, Formular ist bereits gesperrt!",
                        "F: prjzmvip/tzmvproject.cpp," + std::to_string(zeileB) + ": maximale AN-ID ist 9: 12"}));
}

}  // namespace
