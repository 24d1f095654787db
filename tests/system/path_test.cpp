// The path rules that hold on every system, Windows' among them: tested natively too.
#include <gtest/gtest.h>

#include <string>

#include "system/path.h"

namespace {
using namespace quillory;

// One name, the folder it is read from and the full name expected, in UTF-8 bytes.
struct FullNameCase {
  const char* name;
  const char* current;
  const char* full;
};

TEST(WindowsFullNameTest, MakesANameFullAsWindowsReadsIt) {
  // A name with a leading separator keeps only the drive or share of the current folder, so
  // "\music\a.spc" from "\\srv\share\M" lands in "\\srv\share\music". "D:a.spc" read from a folder
  // on C: starts at the root of D:. Dots, ".." and trailing dots come out unresolved.
  const FullNameCase cases[] = {
      {"a.spc", "C:\\M\xC3\xBAsica", "C:\\M\xC3\xBAsica\\a.spc"},
      {"na\xC3\xAFve caf\xC3\xA9.spc", "C:\\M\xC3\xBAsica\\", "C:\\M\xC3\xBAsica\\na\xC3\xAFve caf\xC3\xA9.spc"},
      {".", "C:\\M", "C:\\M\\."},
      {"..\\a.spc", "C:\\M", "C:\\M\\..\\a.spc"},
      {"in/b.spc", "C:\\M", "C:\\M\\in\\b.spc"},
      {"dup.spc.", "C:\\M", "C:\\M\\dup.spc."},
      {"a.spc", "C:\\", "C:\\a.spc"},
      {"D:\\x\\a.spc", "C:\\M", "D:\\x\\a.spc"},
      {"d:/x/a.spc", "C:\\M", "d:\\x\\a.spc"},
      {"\\\\srv\\share\\a.spc", "C:\\M", "\\\\srv\\share\\a.spc"},
      {"\\\\?\\C:\\M\\a.spc.", "D:\\", "\\\\?\\C:\\M\\a.spc."},
      {"\\\\.\\NUL", "C:\\M", "\\\\.\\NUL"},
      {"/music/a.spc", "C:\\M", "C:\\music\\a.spc"},
      {"\\music\\a.spc", "\\\\srv\\share\\M", "\\\\srv\\share\\music\\a.spc"},
      {"a.spc", "\\\\srv\\share", "\\\\srv\\share\\a.spc"},
      {"c:a.spc", "C:\\M", "C:\\M\\a.spc"},
      {"D:a.spc", "C:\\M", "D:\\a.spc"},
  };
  for (const FullNameCase& c : cases) {
    EXPECT_EQ(WindowsFullName(c.name, c.current), c.full) << c.name << " in " << c.current;
  }
}

TEST(ReservedDeviceNameTest, TellsTheNamesOfDevices) {
  // The part before the first dot decides, in either case and without the blanks that end it:
  // "COM1 .spc" and "NUL.tar.gz" are both devices.
  for (const char* name : {"CON", "con.spc", "Nul.spc", "AUX", "PRN.txt", "COM1.spc", "lpt9",
                           "COM1 .spc", "CONIN$", "conout$.x", "NUL.tar.gz", "COM\u00B9.spc", "com\u00B2",
                           "LPT\u00B3 .spc", "lpt\u00B9.x"}) {
    EXPECT_TRUE(IsReservedDeviceName(name)) << name;
  }
  // Near misses. A port takes exactly one digit from 1 to 9 or a superscript ¹, ² or ³. '½' shares
  // its first UTF-8 byte with '¹', so both bytes must be compared.
  for (const char* name : {"CONSOLE.spc", "COM0.spc", "COM10.spc", "LPT.spc", "a.CON", "NUL_.spc",
                           "xNUL.spc", "", ".spc", "COMA.spc", "COM\u2074.spc", "COM\u00B9\u00B9.spc",
                           "LPT\u00BD.spc"}) {
    EXPECT_FALSE(IsReservedDeviceName(name)) << name;
  }
}

}  // namespace
