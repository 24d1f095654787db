// Template 101 as the resource compiler wrote it, read back from this exe's resources.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "apps/win32/resource_ids.h"

namespace {

// Walks the words of an extended dialog template.
struct TemplateReader {
  // Take does not check it against the end of the resource; the control test compares the two
  // before each control.
  const uint8_t* at;

  template <typename T>
  T Take() {
    // The copy goes through memcpy, so a field may lie at any address, aligned for T or not.
    // Nothing marks the fields, so the calls must follow their order and exact sizes: one wrong
    // type shifts every later read.
    T value;
    std::memcpy(&value, at, sizeof(T));
    at += sizeof(T);
    return value;
  }
  // A name or ordinal field: 0, 0xFFFF and a number, or a NUL-terminated UTF-16 string.
  std::string TakeNameOrOrdinal() {
    // The first word decides the form. 0 is an empty field of just these 2 bytes; 0xFFFF followed
    // by 0x0080 gives "#128", which ClassName maps to BUTTON.
    uint16_t first = Take<uint16_t>();
    if (first == 0xFFFF) return std::to_string(Take<uint16_t>()).insert(0, 1, '#');
    std::string text;
    // Each UTF-16 unit is cut to one byte, enough for the ASCII texts expected here. The loop also
    // consumes the closing NUL, so at ends on the next field.
    for (uint16_t c = first; c != 0; c = Take<uint16_t>()) text += static_cast<char>(c);
    return text;
  }
  // Rounds the offset from the template's first byte up to a multiple of 4, so start must be that
  // byte: offset 62 moves to 64, and 64 stays.
  void AlignTo4(const uint8_t* start) {
    while ((at - start) % 4 != 0) ++at;
  }
};

// One control as read from the template, with its class name already passed through ClassName.
struct Control {
  DWORD id;
  std::string className;
  std::string text;
  short x, y, cx, cy;
  DWORD style;
  DWORD exStyle;
  DWORD helpId;
};

// The predefined classes stand as ordinals in a template.
std::string ClassName(const std::string& field) {
  if (field == "#128") return "BUTTON";
  if (field == "#129") return "EDIT";
  if (field == "#130") return "STATIC";
  // A class given by name is compared in capitals, since window class names ignore case:
  // "SysListView32" becomes "SYSLISTVIEW32".
  std::string upper;
  for (char c : field) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Gives null, and leaves size untouched, when the exe has no such dialog. The pointer leads into
// the loaded module's own resource data, so nobody frees it.
const uint8_t* LoadTemplate(DWORD* size) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceExA(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */,
                                   MAKEINTRESOURCEA(IDD_RENAMER), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  if (resource == nullptr) return nullptr;
  *size = SizeofResource(module, resource);
  return static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
}

// The style shared by the text lines under the list. SS_LEFT is 0 and only names the alignment.
constexpr DWORD kHelpLine = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

// What the test demands of one control. Extended style and help id have no field because both must
// be 0 throughout, and a null text leaves the wording unchecked.
struct Expected {
  DWORD id;
  const char* className;
  const char* text;
  short x, y, cx, cy;
  DWORD style;
};

// Compared position by position, so the order counts as much as the values; it is also the order
// in which Tab visits the controls. Preview has no WS_VISIBLE and lies inside the edit box's
// rectangle.
const Expected kControls[] = {
    {1000, "SYSLISTVIEW32", "", 3, 3, 225, 79,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOSORTHEADER},
    {0xFFFFFFFF, "BUTTON", "Rename Format", 3, 87, 225, 132, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {1001, "STATIC", "%2 - Song", 10, 97, 60, 8, kHelpLine},
    {1002, "STATIC", "%3 - Game", 10, 107, 60, 8, kHelpLine},
    {1003, "STATIC", "%4 - Artist", 10, 117, 60, 8, kHelpLine},
    {1004, "STATIC", "%5 - Publisher", 10, 127, 60, 8, kHelpLine},
    {1005, "STATIC", "%6 - Copyright", 10, 137, 60, 8, kHelpLine},
    {1006, "STATIC", "%7 - OST Title", 70, 97, 80, 8, kHelpLine},
    {1007, "STATIC", "%8 - Disc", 70, 107, 80, 8, kHelpLine},
    {1008, "STATIC", "%9 - Track", 70, 117, 80, 8, kHelpLine},
    {1021, "STATIC", "%E - Disc from file name", 70, 127, 80, 8, kHelpLine},
    {1022, "STATIC", "%F - Track from file name", 70, 137, 80, 8, kHelpLine},
    {1009, "STATIC", "%A - Dumper", 156, 97, 60, 8, kHelpLine},
    {1010, "STATIC", "%B - Date Dumped", 156, 107, 60, 8, kHelpLine},
    {1011, "STATIC", "%C - Emulator Used", 156, 117, 60, 8, kHelpLine},
    {1012, "STATIC", "%D - Comments", 156, 127, 60, 8, kHelpLine},
    {1013, "STATIC", "[IF | ELSE]    If field exists, copy IF, otherwise copy ELSE.", 10, 152, 210, 8,
     kHelpLine},
    {1014, "STATIC", "<nn Copy no more than nn characters from field", 10, 167, 210, 8, kHelpLine},
    {1015, "STATIC", "=nn Copy exactly nn characters (pad if necessary)", 10, 177, 210, 8, kHelpLine},
    {1016, "STATIC", ">nn Copy at least nn characters (pad if necessary)", 10, 187, 210, 8, kHelpLine},
    {1017, "EDIT", "", 8, 200, 216, 14,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT},
    {1019, "BUTTON", "Preview", 175, 200, 48, 14, WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {1018, "STATIC", nullptr, 3, 227, 180, 8, kHelpLine},  // its wording is free
    {1020, "BUTTON", "Rename", 180, 223, 48, 15,
     WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON},
};

// Finds the template anew for each test. The ASSERT in SetUp keeps a test's body from running on a
// null start.
class DialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD size = 0;
    start = LoadTemplate(&size);
    ASSERT_NE(start, nullptr) << "no dialog 101 in language 1033";
    // One past the last byte of the resource.
    end = start + size;
  }
  const uint8_t* start = nullptr;
  const uint8_t* end = nullptr;
};

// Reads the header field by field in its stored order. The count of 24 matters to the control test
// too: that one walks only the entries of kControls, so a control added at the end would show up
// here alone.
TEST_F(DialogTemplateTest, HeaderIsTheRenamersWindow) {
  TemplateReader in{start};
  EXPECT_EQ(in.Take<uint16_t>(), 1) << "dlgVer";
  EXPECT_EQ(in.Take<uint16_t>(), 0xFFFF) << "an extended template";
  EXPECT_EQ(in.Take<DWORD>(), 0u) << "help id";
  EXPECT_EQ(in.Take<DWORD>(), static_cast<DWORD>(WS_EX_ACCEPTFILES));
  EXPECT_EQ(in.Take<DWORD>(),
            static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
  EXPECT_EQ(in.Take<uint16_t>(), 24) << "controls";
  // Position and size, x, y, cx and cy, in dialog units rather than pixels.
  EXPECT_EQ(in.Take<short>(), 0);
  EXPECT_EQ(in.Take<short>(), 0);
  EXPECT_EQ(in.Take<short>(), 231);
  EXPECT_EQ(in.Take<short>(), 240);
  EXPECT_EQ(in.TakeNameOrOrdinal(), "") << "no menu";
  EXPECT_EQ(in.TakeNameOrOrdinal(), "") << "the standard dialog class";
  EXPECT_EQ(in.TakeNameOrOrdinal(), "Quillory 3.2");
  // The font fields from here on are present only because the style has DS_SETFONT.
  EXPECT_EQ(in.Take<uint16_t>(), 9) << "points";
  EXPECT_EQ(in.Take<uint16_t>(), 0) << "weight";
  EXPECT_EQ(in.Take<uint8_t>(), 0) << "italic";
  EXPECT_EQ(in.Take<uint8_t>(), 1) << "charset";
  EXPECT_EQ(in.TakeNameOrOrdinal(), "MS Sans Serif");
}

TEST_F(DialogTemplateTest, ControlsAreTheTablesInTemplateOrder) {
  TemplateReader in{start};
  // 2 + 2 + 4 + 4 + 4 bytes up to the style, 2 for the count and 4 * 2 for the rectangle make 26.
  in.at += 26;  // the fixed part of the header, read above
  // Menu, window class and caption vary in length, so they have to be read to be skipped.
  for (int field = 0; field < 3; ++field) in.TakeNameOrOrdinal();
  // Point size and weight take 2 bytes each, italic and charset 1 each; the typeface name follows.
  in.at += 6;
  in.TakeNameOrOrdinal();

  for (const Expected& expected : kControls) {
    // Every control starts on a 4-byte boundary, while the strings and creation data before it can
    // end between two.
    in.AlignTo4(start);
    // Stops the test before a read would start beyond the resource, as it would if the template
    // held fewer controls than the table.
    ASSERT_LT(in.at, end);
    Control control;
    control.helpId = in.Take<DWORD>();
    control.exStyle = in.Take<DWORD>();
    control.style = in.Take<DWORD>();
    control.x = in.Take<short>();
    control.y = in.Take<short>();
    control.cx = in.Take<short>();
    control.cy = in.Take<short>();
    control.id = in.Take<DWORD>();
    control.className = ClassName(in.TakeNameOrOrdinal());
    control.text = in.TakeNameOrOrdinal();
    // The right side runs first and moves at past the count itself; the counted bytes are then
    // added to that new position. A count of 0 skips nothing more.
    in.at += in.Take<uint16_t>();  // creation data

    // The cast shows the group box's id 0xFFFFFFFF as -1.
    SCOPED_TRACE("control " + std::to_string(static_cast<int>(expected.id)));
    EXPECT_EQ(control.id, expected.id);
    EXPECT_EQ(control.className, expected.className);
    if (expected.text != nullptr) {
      EXPECT_EQ(control.text, expected.text);
    }
    EXPECT_EQ(control.x, expected.x);
    EXPECT_EQ(control.y, expected.y);
    EXPECT_EQ(control.cx, expected.cx);
    EXPECT_EQ(control.cy, expected.cy);
    EXPECT_EQ(control.style, expected.style);
    EXPECT_EQ(control.exStyle, 0u);
    EXPECT_EQ(control.helpId, 0u);
  }
}

// Searches the manifest as plain text, so the word "dependency" would fail the test wherever it
// stood, even in an XML comment.
TEST(ManifestTest, IsAnAssemblyWithoutDependencies) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
  ASSERT_NE(resource, nullptr);
  // The length is passed along because resource data need not end in a NUL.
  std::string text(static_cast<const char*>(LockResource(LoadResource(module, resource))),
                   SizeofResource(module, resource));
  EXPECT_NE(text.find("<assembly"), std::string::npos);
  EXPECT_EQ(text.find("dependency"), std::string::npos);
}

}  // namespace
