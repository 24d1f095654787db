/*
 * Builds the help text on rename formats by placing a generated table of field codes between two
 * fixed blocks of prose. FormatReference joins the three parts, FieldCodeLines lays out the table
 * from kFieldCodes, and AppendCode writes a single cell of it. The table therefore follows
 * kFieldCodes by itself, while the prose states limits, status texts and options by hand and has
 * to be edited whenever the behaviour it describes changes.
 */
#include "apps/cli/output/format_reference.h"

#include <string_view>

#include "format/field_code_table.h"

namespace quillory {

namespace {

// A raw literal, so backslashes, quotes and '%' stand as they are printed; the sequence of a
// closing parenthesis and a double quote would end it early. The 63 is written out, whereas
// AcceptFormat checks against kFormatTextSize - 1, so the two must be kept in step. The text ends
// in a line break, which lets the first field code start on its own line.
constexpr char kBeforeFieldCodes[] = R"(The rename format

A format is at most 63 characters. Every character but '%' is copied as it stands; ".spc"
is appended to every new name, and characters that file names cannot hold (\ / : * ? " < >
| and control characters) become '_'. A format must hold at least one field code.

Field codes (a letter in either case):
)";

// The line break right after the opening parenthesis makes the blank line below the table, whose
// last row already ends its own line. Examples here should be traced when edited. The default
// format with 8 as 1, 9 as 05 and 2 as Intro gives "105 - Intro.spc", the second form that %E and
// %F are said to read. In --replace ' - = ' the split is at the first '=', so FROM is ' - ' and TO
// is one blank; a FROM can't hold a '=' itself.
constexpr char kAfterFieldCodes[] = R"(
A field the file lacks gives the row the status "* ID666 tag was missing some items"
instead of a name (the file keeps its name); a section, below, falls back.

Sections: %X[IF|ELSE] writes IF when field X exists, ELSE otherwise; both parts are formats
of their own and nest. %X[IF] writes nothing when X is missing. Example: %3[%3 - ]%2.

Width modifiers, directly behind a field code:
  %X<nn  at most nn characters
  %X=nn  exactly nn characters (padded with spaces)
  %X>nn  at least nn characters (padded with spaces)

Escapes: %% %< %= %> %[ %] %| write the character itself. A '%' before anything else is
written as it stands, and so is a '[' that no ']' closes; a '<', '=' or '>' without digits
is left out. The names stay so, and one warning line on standard error names each such
piece and its position.

%E and %F read the file's name in one of two forms, the first tried first, when at least
six characters stand before the name's last '.':
  Game-1-05a.spc   disc 1, track 05a (the disc and the letter may be left out: Game-05.spc)
  105 - Title.spc  disc 1, track 05 (one number before a blank or '-': 05 - Title.spc)

The default format, %8[%8|%E[%E]]%9[%9 - |%F[%F - ]]%2, writes the disc and the track from
the extended tag or else from the file name, then the song.

Status texts, shown instead of a new name (the file keeps its name):
  * Not an SPC
      The file is not an SPC sound file, or could not be opened. Standard error says why,
      once a file: too short (its size), no SPC signature, a save state, a folder or a
      device, or the system's reason why it cannot be opened.
  * Rename format is invalid
      The format wrote no field's value for this file, for example %2[yes|no], whose
      section writes only text. Put a field code in the part that is written.
  * ID666 tag was missing some items
      Some field of the format is empty in this file. See which with 'quillory tags FILE',
      and fall back with a section: %3[%3 - ]%2, %2[%2|%1].
  * ID666 tag did not contain any information
      No field of the format is in this file. Use fields it has ('quillory tags FILE').
  * New filename is more than MAX_PATH characters
      Folder and new name reach 260 characters. Shorten the format (%2<40) or the folder.
  * Full name is longer than 255 characters
      The file's own full name is too long to be handled. Move it to a shorter folder.

Clashes: a row whose new full name another row also wants, or that an existing file already
has, is marked. --on-conflict skip (the default) lets the first row win and leaves the
others as they are, counted as skipped, not failed; --on-conflict suffix numbers the later
rows: "Song (2).spc".

Tidy names: preview and rename take options applied around the format, which keeps its
meaning (without them every name is the dialog's):
  --trim             text fields lose the blanks around them, runs of blanks become one;
                     a field of blanks alone is still there and writes nothing: with
                     the game "SMASH IT  ", --trim --format '%3[%3 - ]%2' gives
                     "SMASH IT - Intro.spc", not "SMASH IT   - Intro.spc"
  --pad N            %8 %9 %E %F with at least N digits, zero-filled, a track's letter
                     behind: --pad 3 writes track 12a as 012a
  --case lower|upper|title
                     text fields' values in that case, in the tag's code page's own
                     characters (kana stay): --case title gives "Super Mario World"
  --replace FROM=TO  in the new name, repeatable, in order, before the characters that
                     names cannot hold become '_' (a TO of '/' still does):
                     --replace ' - = '
  --encoding auto    each file's tag read as ASCII, UTF-8, SHIFT_JIS or WINDOWS-1252, as
                     its bytes fit: --encoding auto --json says which in "encoding"

Folders (preview and rename --folders): a '/' written in the format itself separates
folders (on Windows '\' too); one that comes from a tag's text still becomes '_'. Game
folders, one per game with its songs inside:
  quillory rename --folders --format '%3/%9 - %2' .
moves a.spc to "Chrono Trigger/05 - Game Over.spc" below the file's own folder, or below
--into DIR. Each folder is shaped as a name is; a folder that would be empty, '.', '..' or
only blanks gives the row the status "* A folder of the new name is empty, '.', '..' or
blank". Missing folders are made, never replaced; a folder of the path that is a symbolic
link is refused, and so is a move to another file system (a rename never copies). undo
moves the files back and removes the folders the batch made, once they are empty.
)";

// The left cell is resized to this width, which pads a short one but would also cut a longer one.
// The lead of "  %", a letter and two blanks takes 6, which leaves 28 characters for name and
// detail together.
constexpr std::size_t kLeftColumn = 34;  // the second column's "  %" begins here

// Adds neither padding nor a line end, so the same cell serves a line of its own and either
// column. The detail goes directly behind the name, so any blank between them has to come from the
// table's own text.
void AppendCode(const TagFieldInfo& code, std::string& out) {
  out += "  %";
  out += code.letter;
  out += "  ";
  out += code.name;
  out += code.detail;
}

}  // namespace

// The folder and the name on a line each, the others in two columns: '2' beside '9' and
// so on down to '8' beside 'F'; an odd one out ends the left column alone.
std::string FieldCodeLines(std::span<const TagFieldInfo> codes) {
  std::string out;
  // The size check comes first, so a table of no codes or one code is not read past its end.
  for (std::size_t i = 0; i < codes.size() && i < 2; ++i) {
    AppendCode(codes[i], out);
    out += '\n';
  }
  // Must come before the subtraction below: the size is unsigned, and with fewer than two codes it
  // would wrap to a huge count.
  if (codes.size() <= 2) return out;
  const std::size_t paired = codes.size() - 2;
  // Rounded up so that the left column takes the odd code. Seven codes leave 5 to pair and give 3
  // rows: the left column holds indexes 2 to 4, the right one 5 and 6.
  const std::size_t rows = (paired + 1) / 2;
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line;
    AppendCode(codes[2 + row], line);
    // False only in the last row of an odd count: with 5 paired and 3 rows, row 2 gives 3 + 2 = 5,
    // so that line stays unpadded and has no trailing blanks.
    if (rows + row < paired) {
      line.resize(kLeftColumn, ' ');
      AppendCode(codes[2 + rows + row], line);
    }
    out += line;
    out += '\n';
  }
  return out;
}

// The std::string in the middle is what makes both additions work, since two character arrays
// cannot be added to each other.
std::string FormatReference() { return kBeforeFieldCodes + FieldCodeLines(kFieldCodes) + kAfterFieldCodes; }

}  // namespace quillory
