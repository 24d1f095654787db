// The built program run as a user runs it, in a temporary folder of built files.
#include <gtest/gtest.h>

#include <set>

#include "end_to_end_fixture.h"
#include "core/move_error_text.h"
#include "core/status_texts.h"
#include "tests/core/samples.h"

namespace {
using namespace quillory;

TEST_F(EndToEnd, TagsJsonOfRealSamplesIsByteExact) {
  SKIP_WITHOUT_SAMPLES();
  const std::string samples = QUILLORY_SAMPLES_DIR;
  Outcome run = Run({"tags", "--json", samples + "/test_usability_base_tag.spc",
                     samples + "/spctag-text.spc", "missing.spc"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quillory: cannot open '" + Full("missing.spc") + "': No such file or directory\n");
  EXPECT_EQ(run.out, Lines({
      R"({"path":")" + samples + R"(/test_usability_base_tag.spc","source":1,)"
      R"("song":"Usability test","game":"snesgss","artist":"Shiru","dumper":"juef",)"
      R"("comments":"This is a great comment!","ostTitle":"","publisher":"","dateText":"",)"
      R"("binaryHeader":0,"dateYear":0,"dateMonth":0,"dateDay":0,"emulator":0,"ostDisc":0,)"
      R"("ostTrack":0,"fileDisc":0,"fileTrackNumber":0,"fileTrackLetter":0,"copyrightYear":0,)"
      R"("mutedVoices":0,"mixLevel":0,"introLength":5312000,"loopLength":0,"loopCount":1,)"
      R"("endLength":0,"fadeLength":362880,"encoding":"ASCII"})",
      // 213 bytes: too short to be an SPC file.
      R"({"path":")" + samples + R"(/spctag-text.spc","source":-1,"encoding":"ASCII"})",
      // A missing file cannot be opened.
      R"({"path":")" + Full("missing.spc") + R"(","source":0,"encoding":"ASCII"})",
  }));
}

TEST_F(EndToEnd, TagsJsonKeysFollowTheSource) {
  Write("ct-1-05a.spc", SpcBytes({{kSongOffset, "Caf\xE9"}, {78, "G"}, {110, "D"}, {126, "C"},
                                  {158, "10/18/2007"}, {169, "180"}, {172, "10000"},
                                  {177, "A"}, {210, "2"}}));
  std::string saveState(266879, '\0');
  saveState.replace(0, 21, "ZSNES Save State File");
  Write("state.zst", saveState);

  Outcome run = Run({"tags", "--json", "ct-1-05a.spc", "state.zst"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Lines({
      R"({"path":")" + Full("ct-1-05a.spc") + R"(","source":1,)"
      "\"song\":\"Caf\xC3\xA9\","  // the byte 0xE9 read in Windows-1252
      R"("game":"G","artist":"A","dumper":"D","comments":"C","ostTitle":"","publisher":"",)"
      R"("dateText":"","binaryHeader":0,"dateYear":2007,"dateMonth":10,"dateDay":18,)"
      R"("emulator":2,"ostDisc":0,"ostTrack":0,"fileDisc":1,"fileTrackNumber":5,)"
      R"("fileTrackLetter":97,"copyrightYear":0,"mutedVoices":0,"mixLevel":0,)"
      R"("introLength":11520000,"loopLength":0,"loopCount":1,"endLength":0,"fadeLength":640000,)"
      R"("encoding":"WINDOWS-1252"})",
      // A save state has no file-name numbers.
      R"({"path":")" + Full("state.zst") + R"(","source":3,"song":"","game":"","artist":"",)"
      R"("dumper":"","comments":"","ostTitle":"","publisher":"","dateText":"","binaryHeader":0,)"
      R"("dateYear":0,"dateMonth":0,"dateDay":0,"emulator":0,"ostDisc":0,"ostTrack":0,)"
      R"("copyrightYear":0,"mutedVoices":0,"mixLevel":0,"introLength":0,"loopLength":0,)"
      R"("loopCount":1,"endLength":0,"fadeLength":0,"encoding":"ASCII"})",
  }));

  Outcome table = Run({"tags", "ct-1-05a.spc"});
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("Caf\xC3\xA9\n"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find(Full("ct-1-05a.spc") + "\n"), std::string::npos) << table.out;
  // A number as the format writes it, the stored one beside where they differ.
  for (const char* written : {"%C  Snes9x (2)\n", "%F  05a (5)\n", "%E  1\n"}) {
    EXPECT_NE(table.out.find(written), std::string::npos) << written << table.out;
  }
}

// A Windows-1252 title and a UTF-8 file name: JSON, the table and the disk get UTF-8.
TEST_F(EndToEnd, CodePageTextReachesJsonTableAndDisk) {
  Write("D\xC3\xA9j\xC3\xA0.spc", SongSpc("Caf\xE9"));
  Outcome preview = Run({"preview", "--json", "--format=%2", "D\xC3\xA9j\xC3\xA0.spc"});
  EXPECT_EQ(preview.status, 0);
  EXPECT_EQ(preview.out, "{\"original\":\"D\xC3\xA9j\xC3\xA0.spc\",\"renamed\":\"Caf\xC3\xA9.spc\","
                         "\"file\":\"" + Full("D\xC3\xA9j\xC3\xA0.spc") + "\",\"newFile\":\"" +
                         Full("Caf\xC3\xA9.spc") + "\",\"status\":\"named\",\"encoding\":\"WINDOWS-1252\"}\n");

  Outcome table = Run({"preview", "--format=%2", "D\xC3\xA9j\xC3\xA0.spc"});
  EXPECT_EQ(table.out, Lines({"Original  Renamed", "D\xC3\xA9j\xC3\xA0.spc  Caf\xC3\xA9.spc"}));

  Outcome rename = Run({"rename", "--format=%2", "D\xC3\xA9j\xC3\xA0.spc"});
  EXPECT_EQ(rename.status, 0) << rename.out;
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"Caf\xC3\xA9.spc", SongSpc("Caf\xE9")}}));
}

TEST_F(EndToEnd, EncodingNamesTheCodePageOfTheTags) {
  const std::string katakana = "\x83\x65\x83\x58\x83\x67";  // "tesuto" in Shift_JIS
  Write("a.spc", SongSpc(katakana));
  Outcome preview = Run({"preview", "--json", "--encoding", "SHIFT_JIS", "--format=%2", "a.spc"});
  const std::string utf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.spc";
  EXPECT_EQ(Only(preview.out, {"original", "renamed", "encoding"}),
            "{\"original\":\"a.spc\",\"renamed\":\"" + utf8 + "\",\"encoding\":\"SHIFT_JIS\"}\n");

  Outcome rename = Run({"rename", "--encoding", "SHIFT_JIS", "--format=%2", "a.spc"});
  EXPECT_EQ(rename.status, 0);
  EXPECT_NE(rename.out.find(utf8), std::string::npos) << rename.out;
  EXPECT_TRUE(fs::exists(folder_ / utf8));
}

TEST_F(EndToEnd, PreviewRowsFollowTheDrop) {
  Write("b.spc", SongSpc("Beta"));
  Write("a.spc", SongSpc("Alpha"));
  Write("notes.txt", "not a sound file");
  fs::create_directory(folder_ / "more");
  Write("more/d.spc", SongSpc("Delta"));
  Write("more/c.txt", "not a sound file");
  Write("more/c.spc", SongSpc("Gamma"));
  Outcome run = Run({"preview", "--json", "--format=-%2", "b.spc", "notes.txt", "a.spc", "more"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Only(run.out, {"original", "renamed"}), Lines({
      R"({"original":"b.spc","renamed":"-Beta.spc"})",
      R"({"original":"notes.txt","renamed":"* Not an SPC"})",
      R"({"original":"a.spc","renamed":"-Alpha.spc"})",
      // The folder: its SPC files in name order.
      R"({"original":"c.spc","renamed":"-Gamma.spc"})",
      R"({"original":"d.spc","renamed":"-Delta.spc"})",
  }));
}

TEST_F(EndToEnd, RenameNeverReplacesAFile) {
  Write("1.spc", SongSpc("One"));
  Write("junk.bin", "junk");
  Write("2.spc", SongSpc("Two"));
  Write("3.spc", SongSpc("Three"));
  Write("Three.spc", "already here");
  Outcome run = Run({"rename", "--json", "--format=%2", "1.spc", "junk.bin", "2.spc", "3.spc"});
  // The existing file wins, as --on-conflict skip asks: skipped, not failed.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("quillory: 1 row wants a new name that"), std::string::npos) << run.err;
  EXPECT_EQ(Only(run.out, {"original", "renamed", "moved", "error", "status"}), Lines({
      R"({"original":"1.spc","renamed":"One.spc","moved":true,"status":"moved"})",
      R"({"original":"junk.bin","renamed":"* Not an SPC","moved":false,"status":"notSpc"})",
      R"({"original":"2.spc","renamed":"Two.spc","moved":true,"status":"moved"})",
      R"({"original":"3.spc","renamed":"Three.spc","moved":false,"status":"skipped"})",
  }));
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"One.spc", SongSpc("One")},
                                                           {"junk.bin", "junk"},
                                                           {"Two.spc", SongSpc("Two")},
                                                           {"3.spc", SongSpc("Three")},
                                                           {"Three.spc", "already here"}}));
}

TEST_F(EndToEnd, RenameTableTellsWhatBecameOfEveryRow) {
  Write("1.spc", SongSpc("One"));
  Write("junk.bin", "junk");
  Outcome run = Run({"rename", "--format=%2", "1.spc", "junk.bin"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Lines({"Original  Renamed       Result",
                            "1.spc     One.spc       " + std::string(MoveErrorText(MoveOk)),
                            "junk.bin  * Not an SPC"}));
  EXPECT_TRUE(fs::exists(folder_ / "One.spc"));
}

TEST_F(EndToEnd, DryRunPrintsThePreviewAndChangesNothing) {
  Write("1.spc", SongSpc("One"));
  Write("2.spc", SongSpc("Two"));
  Write("Two.spc", "already here");
  const auto before = Snapshot();
  for (bool json : {true, false}) {
    std::vector<std::string> arguments{"--format=%2", "1.spc", "2.spc"};
    if (json) arguments.push_back("--json");
    arguments.insert(arguments.begin(), "preview");
    Outcome preview = Run(arguments);
    arguments[0] = "rename";
    arguments.push_back("--dry-run");
    Outcome dryRun = Run(arguments);
    EXPECT_EQ(dryRun.status, 0);
    EXPECT_EQ(dryRun.out, preview.out);
    EXPECT_EQ(dryRun.err, preview.err);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(EndToEnd, RefusedCommandLinesTouchNothing) {
  Write("1.spc", SongSpc("One"));
  const auto before = Snapshot();
  const std::string format64(64, 'x');
  const std::vector<std::string> refused[] = {
      {"rename", "--bogus", "1.spc"},
      {"rename", "--format=%2"},
      {"rename", "--format=" + format64, "1.spc"},
      // No field code: the same name, or none, for every file.
      {"rename", "--format=", "1.spc"},
      {"rename", "--format=%G", "1.spc"},
      {"rename", "--format=Track %%2 %[%]", "1.spc"},
      {"preview", "--fromat", "%2", "1.spc"},
      {"preview", "--on-conflict", "overwrite", "1.spc"},
      {"-V"},
      {"rename", "--encoding", "NO-SUCH-CODE-PAGE", "1.spc"},
      {"rename", "--files-from", "missing-list.txt", "1.spc"},
      {"renmae", "1.spc"},
  };
  for (const auto& arguments : refused) {
    Outcome run = Run(arguments);
    EXPECT_EQ(run.status, 2) << arguments[1];
    EXPECT_EQ(run.out, "") << arguments[1];
    EXPECT_EQ(run.err.rfind("quillory: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(" --help')"), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(), before) << arguments[0];
  }
  // 63 characters are the limit, counted in the code page: U+00E9 is one of them.
  for (const std::string& format : {std::string(61, 'x') + "%2", "\xC3\xA9%2" + std::string(60, 'x')}) {
    EXPECT_EQ(Run({"preview", "--encoding", "WINDOWS-1252", "--format=" + format, "1.spc"}).status, 0);
  }
}

TEST_F(EndToEnd, RefusalsSayWhyAndSuggestTheNearestName) {
  Write("1.spc", SongSpc("One"));
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"preview", "--fromat", "%2", "1.spc"},
       "quillory: unknown option '--fromat', did you mean '--format'? (see 'quillory preview --help')\n"},
      {{"-V"}, "quillory: unknown option '-V', did you mean '--version'? (see 'quillory --help')\n"},
      {{"renmae", "1.spc"}, "quillory: unknown command 'renmae', did you mean 'rename'? (see 'quillory --help')\n"},
      {{"tags", "--recursve", "1.spc"},
       "quillory: unknown option '--recursve', did you mean '--recursive'? (see 'quillory tags --help')\n"},
      {{"preview", "--format=%G", "1.spc"},
       "quillory: the format '%G' holds no field code such as %2 (see 'quillory preview --help')\n"},
      {{"preview", "--files-from", "nope.txt"},
       "quillory: cannot read the list of files 'nope.txt': No such file or directory (see 'quillory preview --help')\n"},
      {{"preview", "--on-conflict", "overwrite", "1.spc"},
       "quillory: --on-conflict: 'overwrite' is neither skip nor suffix (see 'quillory preview --help')\n"},
      {{"rename", "--jobs", "many", "1.spc"},
       "quillory: --jobs: 'many' is not a number of threads (1 or more) (see 'quillory rename --help')\n"},
      {{"tags", "--jobs=0", "1.spc"},
       "quillory: --jobs: '0' is not a number of threads (1 or more) (see 'quillory tags --help')\n"},
      {{}, "quillory: no command given: tags, preview, rename, edit, undo, history or help (see 'quillory --help')\n"},
  };
  for (const auto& [arguments, message] : cases) {
    Outcome run = Run(arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_EQ(run.err, message);
  }
}

// Only a format that can name nothing is refused; every other keeps its rows. A piece that
// looks meant as a code but is text (or nothing) is named on one line of standard error.
TEST_F(EndToEnd, AFormatWithAFieldCodeKeepsItsRowOutcomes) {
  Write("1.spc", SongSpc("One"));
  struct Case {
    std::string format, renamed, warning;
  };
  const Case cases[] = {
      {"%2[yes|no]", "* Rename format is invalid", ""},  // a section alone copies no field
      {"%2<", "One.spc", "'<' at character 3 has no width behind it and is left out (%< writes a '<')"},
      {"%2[x", "One[x.spc",
       "'[' at character 3 opens no section, as no ']' closes it, and is written as it stands (%[ writes a '[')"},
      {"\xC3\xA9%Z - %2 %", "\xC3\xA9%Z - One %.spc",
       "'%Z' at character 2 is no field code and is written as it stands (%% writes a '%'); "
       "'%' at character 10 ends the format and is written as it stands (%% writes a '%')"},
  };
  for (const Case& c : cases) {
    for (std::vector<std::string> command : {std::vector<std::string>{"preview"}, {"rename", "--dry-run"}}) {
      command.insert(command.end(), {"--json", "--format=" + c.format, "1.spc"});
      Outcome run = Run(command);
      EXPECT_EQ(run.status, 0) << c.format;
      EXPECT_EQ(run.err, c.warning.empty() ? "" : "quillory: in the format, " + c.warning + "\n") << c.format;
      EXPECT_EQ(Only(run.out, {"original", "renamed"}), R"({"original":"1.spc","renamed":")" + c.renamed + "\"}\n");
    }
  }
  EXPECT_EQ(Run({"tags", "--format=%Z", "1.spc"}).status, 2);  // tags takes no format at all
}

TEST_F(EndToEnd, InputsThatCannotBeReadKeepTheirRowsAndFail) {
  Write("1.spc", SongSpc("One"));
  for (const std::string command : {"preview", "rename"}) {
    Outcome run = Run({command, "--json", "--format=%2", "gone.spc", "1.spc"});
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err.rfind("quillory: cannot open '" + Full("gone.spc") + "': No such file or directory\n", 0), 0u)
        << run.err;
    EXPECT_EQ(run.out.rfind(R"({"original":"gone.spc","renamed":"* Not an SPC")", 0), 0u) << run.out;
  }
  EXPECT_TRUE(fs::exists(folder_ / "One.spc"));  // the readable file was still renamed
}

// A tree with a symlinked folder: -r walks the real subfolders only.
TEST_F(EndToEnd, FoldersStandForTheirFilesAndRecursionSkipsSymlinkedFolders) {
  fs::create_directories(folder_ / "music/b-game");
  fs::create_directories(folder_ / "music/a-game");
  fs::create_directories(folder_ / "outside");
  Write("music/top.spc", SongSpc("Top"));
  Write("music/a-game/1.spc", SongSpc("A1"));
  Write("music/b-game/1.spc", SongSpc("B1"));
  Write("outside/1.spc", SongSpc("Outside"));
  fs::create_directory_symlink(folder_ / "outside", folder_ / "music/c-link");

  Outcome flat = Run({"preview", "--format=%2", "music"});
  EXPECT_EQ(flat.status, 0) << flat.err;
  EXPECT_EQ(flat.out, Lines({"Original  Renamed", "top.spc   Top.spc"}));

  Outcome deep = Run({"rename", "--json", "-r", "--format=%2", "music/"});
  EXPECT_EQ(deep.status, 0) << deep.err;
  EXPECT_EQ(std::count(deep.out.begin(), deep.out.end(), '\n'), 3) << deep.out;
  for (const char* moved : {"music/Top.spc", "music/a-game/A1.spc", "music/b-game/B1.spc", "outside/1.spc"}) {
    EXPECT_TRUE(fs::exists(folder_ / moved)) << moved;
  }
}

// Every row that shows "* Not an SPC" is told of on standard error, once a file, with what
// the file is instead; only one that cannot be opened fails the run.
TEST_F(EndToEnd, NotAnSpcSaysWhyOnceAFile) {
  Write("short.spc", "SNES-SPC700 Sound File Data v0.30");
  Write("junk.spc", std::string(kSpcSize, 'j'));
  std::string saveState(266879, '\0');
  saveState.replace(0, 21, "ZSNES Save State File");
  Write("state.zst", saveState);
  fs::create_directory(folder_ / "folder");
  const std::string list = "short.spc\njunk.spc\nstate.zst\nfolder\n/dev/null\nshort.spc\n";
  Outcome run = Run({"preview", "--json", "--files-from", "-"}, list);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, Lines({
      "quillory: '" + Full("short.spc") + "' is not an SPC file: it is too short (33 bytes; an SPC file has at least 66048)",
      "quillory: '" + Full("junk.spc") + "' is not an SPC file: it does not begin with the SPC signature",
      "quillory: '" + Full("state.zst") + "' is not an SPC file: it is a ZSNES save state",
      "quillory: '" + Full("folder") + "' is not an SPC file: it is a folder",
      "quillory: '/dev/null' is not an SPC file: it is not a regular file (a device, a pipe or a socket)",
  }));
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6);
}

TEST_F(EndToEnd, FilesFromFollowTheCommandLineAndKeepTheirNames) {
  Write("1.spc", SongSpc("One"));
  Write("2.spc", SongSpc("Two"));
  fs::create_directory(folder_ / "sub");
  Outcome run = Run({"preview", "--json", "--format=%2", "1.spc", "--files-from", "-"},
                    "sub/../2.spc\n\nmissing.spc\r\n");
  EXPECT_EQ(run.status, 1) << run.err;  // missing.spc could not be read
  EXPECT_EQ(Only(run.out, {"original", "renamed"}), Lines({R"({"original":"1.spc","renamed":"One.spc"})",
                            R"({"original":"2.spc","renamed":"Two.spc"})",
                            R"({"original":"missing.spc","renamed":"* Not an SPC"})"}));

  Outcome tags = Run({"tags", "--json", "--files-from", "-"}, "sub/../2.spc\n");
  EXPECT_EQ(tags.out.rfind(R"({"path":")" + Full("sub/../2.spc") + "\"", 0), 0u) << tags.out;
}

// Every command prints the same for every number of loading threads.
TEST_F(EndToEnd, JobsChangeNothingThatIsPrintedOrRenamed) {
  const std::string samples = QUILLORY_SAMPLES_DIR;
  Write("01 - one.spc", SongSpc("One"));
  Write("two.spc", SongSpc("One"));  // the same new name: the second move is refused
  Write("notes.txt", "text");
  std::string list = samples + "/spctag-xid6.spc\n" + samples + "/spctag-text.spc\n";
  for (const char* name : {"01 - one.spc", "two.spc", "notes.txt", "missing.spc", "two.spc"}) {
    list += Full(name) + "\n";
  }
  const std::vector<std::vector<std::string>> commands = {
      {"tags", "--json"}, {"tags"}, {"preview", "--json"}, {"preview", "--format=%2"},
      {"rename", "--dry-run", "--json", "--format=%2"}};
  for (const auto& command : commands) {
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), {"--files-from", "-", "--jobs", "1"});
    Outcome expected = Run(arguments, list);
    EXPECT_EQ(expected.status, 1) << expected.err;  // missing.spc cannot be opened
    for (const char* jobs : {"2", "7"}) {
      arguments.back() = jobs;
      Outcome run = Run(arguments, list);
      EXPECT_EQ(run.status, expected.status) << command[0] << " --jobs " << jobs;
      EXPECT_EQ(run.out, expected.out) << command[0] << " --jobs " << jobs;
      EXPECT_EQ(run.err, expected.err) << command[0] << " --jobs " << jobs;
    }
  }
}

// Over more rows than the threads share out at a time (a batch of 1,024), every line stays
// in the rows' order.
TEST_F(EndToEnd, JobsChangeNothingOverManyRows) {
  std::vector<std::string> names = {"notes.txt", "missing.spc"};
  Write("notes.txt", "text");
  for (int i = 0; i < 20; ++i) {
    names.push_back(std::to_string(i) + ".spc");
    Write(names.back(), SongSpc("Song " + std::to_string(i % 15)));
  }
  std::string list;
  for (std::size_t i = 0; i < 3 * 1024 + 700; ++i) list += Full(names[i * 7 % names.size()]) + "\n";
  const std::vector<std::vector<std::string>> commands = {
      {"preview", "--json", "--format=%2"}, {"rename", "--dry-run", "--json", "--format=%2"}};
  for (const auto& command : commands) {
    std::vector<std::string> arguments = command;
    arguments.insert(arguments.end(), {"--files-from", "-", "--jobs", "1"});
    Outcome expected = Run(arguments, list);
    EXPECT_EQ(std::count(expected.out.begin(), expected.out.end(), '\n'), 3 * 1024 + 700);
    for (const char* jobs : {"3", "16"}) {
      arguments.back() = jobs;
      Outcome run = Run(arguments, list);
      EXPECT_EQ(run.status, expected.status) << command[0] << " --jobs " << jobs;
      EXPECT_TRUE(run.out == expected.out) << command[0] << " --jobs " << jobs;
      EXPECT_EQ(run.err, expected.err) << command[0] << " --jobs " << jobs;
    }
  }
}

TEST_F(EndToEnd, HelpAndVersion) {
  Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quillory " QUILLORY_VERSION "\n");
  Outcome help = Run({"preview", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--format"), std::string::npos);
  EXPECT_EQ(help.err, "");

  // The format reference tells of every status text a row can show.
  Outcome reference = Run({"help", "format"});
  EXPECT_EQ(reference.status, 0);
  for (const char* status : {kStatusNotSpc, kStatusFormatInvalid, kStatusSomeMissing, kStatusNothingFound,
                             kStatusTooLong, kStatusNameCut}) {
    EXPECT_NE(reference.out.find(status), std::string::npos) << status;
  }
  EXPECT_EQ(Run({"help", "formats"}).status, 2);
  EXPECT_NE(Run({"help"}).out.find("Subcommands:"), std::string::npos);
}

}  // namespace

namespace {

// The values of `key` in the JSON lines of `out`, in order ("-" where a line has none).
std::vector<std::string> Values(const std::string& out, const char* key) {
  std::vector<std::string> values;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json object = nlohmann::json::parse(line);
    values.push_back(!object.contains(key) ? "-" : object[key].is_string() ? object[key].get<std::string>()
                                                                            : object[key].dump());
  }
  return values;
}

using Names = std::vector<std::string>;

// Two rows that want one name, one that an existing file has, one that already bears its
// name, and a numbered name already taken.
class Clashes : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    Write("a.spc", SongSpc("Same"));
    Write("b.spc", SongSpc("Same", 'b'));
    Write("c.spc", SongSpc("Taken"));
    Write("Own.spc", SongSpc("Own"));
    Write("Taken.spc", "taken");
    Write("Same (2).spc", "taken too");
  }
  Outcome Rows(const std::string& command, const std::string& policy) {
    return Run({command, "--json", "--format=%2", "--on-conflict", policy, "a.spc", "b.spc", "c.spc", "Own.spc"});
  }
};

TEST_F(Clashes, PreviewMarksEveryClashingRow) {
  Outcome run = Rows("preview", "skip");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "quillory: 3 rows want a new name that another row or an existing file has; "
                     "the first row wins (--on-conflict suffix numbers the others)\n");
  EXPECT_EQ(Values(run.out, "status"), (Names{"conflict", "conflict", "conflict", "named"}));
  EXPECT_EQ(Values(run.out, "newFile"), (Names{Full("Same.spc"), Full("Same.spc"), Full("Taken.spc"), Full("Own.spc")}));

  Outcome table = Run({"preview", "--format=%2", "a.spc", "b.spc", "c.spc", "Own.spc"});
  EXPECT_EQ(table.out, Lines({"Original  Renamed    Note",
                              "a.spc     Same.spc   another row wants the name",
                              "b.spc     Same.spc   another row wants the name",
                              "c.spc     Taken.spc  a file of the name exists",
                              "Own.spc   Own.spc"}));
}

TEST_F(Clashes, SkipLetsTheFirstRowWinAndReplacesNothing) {
  const auto before = Snapshot();
  Outcome run = Rows("rename", "skip");
  EXPECT_EQ(run.status, 0);  // skipping is what was asked for
  // Own.spc keeps its own name: left as it is, not renamed.
  const std::string summary =
      "quillory: 1 renamed, 1 left as they are, 2 skipped (their new name is taken), 0 failed\n";
  EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), summary.size())), summary) << run.err;
  EXPECT_EQ(Values(run.out, "status"), (Names{"moved", "skipped", "skipped", "unchanged"}));
  EXPECT_EQ(Values(run.out, "error"), (Names{"-", "-", "-", "-"}));
  EXPECT_EQ(Values(run.out, "conflict"), (Names{"true", "true", "true", "-"}));
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{
                            {"Same.spc", SongSpc("Same")}, {"b.spc", SongSpc("Same", 'b')},
                            {"c.spc", SongSpc("Taken")}, {"Own.spc", SongSpc("Own")},
                            {"Taken.spc", "taken"}, {"Same (2).spc", "taken too"}}));
}

TEST_F(Clashes, SuffixNumbersTheLaterRowsPastTakenNumbers) {
  Outcome preview = Rows("preview", "suffix");
  EXPECT_EQ(preview.status, 0);
  EXPECT_EQ(preview.err, "quillory: 2 rows were numbered apart from another row or an existing file\n");
  EXPECT_EQ(Values(preview.out, "renamed"), (Names{"Same.spc", "Same (3).spc", "Taken (2).spc", "Own.spc"}));
  EXPECT_EQ(Values(preview.out, "status"), (Names{"named", "suffixed", "suffixed", "named"}));

  Outcome run = Rows("rename", "suffix");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Values(run.out, "status"), (Names{"moved", "moved", "moved", "unchanged"}));
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{
                            {"Same.spc", SongSpc("Same")}, {"Same (3).spc", SongSpc("Same", 'b')},
                            {"Taken (2).spc", SongSpc("Taken")}, {"Own.spc", SongSpc("Own")},
                            {"Taken.spc", "taken"}, {"Same (2).spc", "taken too"}}));
}

// Paths that lead to one folder by other ways ("./", "sub/..", a symlinked folder) still
// want one name there, and an existing file bears it whatever row finds it.
TEST_F(EndToEnd, ClashesAreFoundWhateverPathLeadsToTheFolder) {
  fs::create_directories(folder_ / "m/sub");
  fs::create_directory_symlink(folder_ / "m", folder_ / "alias");
  for (const char* name : {"a", "b", "c", "d"}) Write("m/" + std::string(name) + ".spc", SongSpc("Same", *name));
  Write("m/e.spc", SongSpc("Taken"));
  Write("m/Taken.spc", "taken");
  const std::vector<std::string> files{"m/a.spc", "m/./b.spc", "m/sub/../c.spc", "alias/d.spc", "alias/e.spc"};
  auto run = [&](const std::string& command, const std::string& policy) {
    std::vector<std::string> arguments{command, "--json", "--format=%2", "--on-conflict", policy};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return Run(arguments);
  };
  Outcome preview = run("preview", "skip");
  EXPECT_EQ(Values(preview.out, "status"), (Names{"conflict", "conflict", "conflict", "conflict", "conflict"}));
  EXPECT_EQ(preview.err.rfind("quillory: 5 rows want a new name", 0), 0u) << preview.err;

  Outcome renamed = run("rename", "suffix");
  EXPECT_EQ(renamed.status, 0) << renamed.out << renamed.err;
  EXPECT_EQ(Values(renamed.out, "renamed"),
            (Names{"Same.spc", "Same (2).spc", "Same (3).spc", "Same (4).spc", "Taken (2).spc"}));
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "m")) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"Same.spc", "Same (2).spc", "Same (3).spc", "Same (4).spc",
                                          "Taken (2).spc", "Taken.spc", "sub"}));
}

// A numbered name is held to the same limit as any other: one that would not fit is too long.
TEST_F(EndToEnd, ANumberedNameThatDoesNotFitIsTooLong) {
  const std::string folder(255 - Full("").size() - 10, 'f');
  fs::create_directory(folder_ / folder);
  const std::string song(259 - Full(folder + "/").size() - 4, 's');  // the full name just fits
  Write(folder + "/1.spc", SongSpc(song));
  Write(folder + "/2.spc", SongSpc(song, '2'));
  Outcome run = Run({"preview", "--json", "--format=%2", "--on-conflict=suffix", folder});
  EXPECT_EQ(Values(run.out, "status"), (Names{"named", "tooLong"}));
}

// Every status a preview row can have, with file and newFile where it holds a name.
TEST_F(EndToEnd, JsonRowsCarryFilesAndAStableStatus) {
  // A folder that leaves too little room for long names, yet holds a short one whole.
  ASSERT_LT(Full("").size(), 200u) << "the temporary folder's name is too long for this test";
  const std::string deep(230 - Full("").size(), 'd');
  fs::create_directories(folder_ / deep / deep);
  Write("named.spc", SpcBytes({{kSongOffset, "Song"}, {78, "Game"}}));
  Write("half.spc", SongSpc("Song only"));
  Write("untagged.spc", SpcBytes({}));
  Write("text.txt", "text");
  Write(deep + "/t.spc", SongSpc(std::string(60, 'x')));
  Write(deep + "/" + deep + "/cut.spc", SongSpc("Cut"));
  Write("twin-1.spc", SpcBytes({{kSongOffset, "Twin"}, {78, "Game"}}));
  Write("twin-2.spc", SpcBytes({{kSongOffset, "Twin"}, {78, "Game"}, {0x200, "2"}}));
  Outcome run = Run({"preview", "--json", "--format=%2 %3", "named.spc", "half.spc", "untagged.spc",
                     "text.txt", deep + "/t.spc", deep + "/" + deep + "/cut.spc", "twin-1.spc", "twin-2.spc"});
  EXPECT_EQ(Values(run.out, "status"), (Names{"named", "someMissing", "nothingFound", "notSpc", "tooLong",
                                              "nameCut", "conflict", "conflict"}));
  EXPECT_EQ(Values(run.out, "file")[5], Full(deep + "/" + deep + "/cut.spc"));
  EXPECT_EQ(Values(run.out, "newFile"), (Names{Full("named.spc").substr(0, Full("").size()) + "Song Game.spc",
                                               "-", "-", "-", "-", "-", Full("Twin Game.spc"), Full("Twin Game.spc")}));

  Outcome invalid = Run({"preview", "--json", "--format=%2[yes|no]", "named.spc"});
  EXPECT_EQ(Values(invalid.out, "status"), (Names{"formatInvalid"}));
}

// The moves that fail in a test's folder, with the status and the error each row carries.
TEST_F(EndToEnd, RenameJsonTellsWhyAMoveFailed) {
  Write("twice.spc", SongSpc("Twice"));
  // The euro sign, 1 character in the code page, 3 bytes in UTF-8: seven times the song is a
  // full name that fits, but a file name longer than the system's.
  ASSERT_LE(Full("").size(), 171u) << "the temporary folder's name is too long for this test";
  const std::size_t wide = std::min<std::size_t>(32, (255 - Full("").size()) / 7);  // 12 or more
  Write("wide.spc", SongSpc(std::string(wide, '\x80')));
  Outcome run = Run({"rename", "--json", "--format=%2%2%2%2%2%2%2", "--on-conflict=suffix", "twice.spc",
                     "twice.spc", "wide.spc"});
  EXPECT_EQ(run.status, 1);
  // The name too long for the file system is known from the preview on, and not tried.
  EXPECT_EQ(Values(run.out, "status"), (Names{"moved", "sourceMissing", "tooLong"}));
  EXPECT_EQ(Values(run.out, "error"), (Names{"-", MoveErrorText(MoveSourceMissing), "-"}));
  EXPECT_EQ(Values(run.out, "conflict"), (Names{"-", "true", "-"}));
  EXPECT_NE(run.err.find("1 renamed, 1 left as they are, 1 failed"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "wide.spc"));
}

// A file that already bears its new name is not moved, and not counted as renamed: it is
// left as it is, and the run still succeeds.
TEST_F(EndToEnd, ARowWhoseNewNameIsItsOwnIsNotMoved) {
  Write("Same.spc", SongSpc("Same"));
  Write("other.spc", SongSpc("Other"));
  Outcome json = Run({"rename", "--json", "--no-journal", "--format=%2", "Same.spc", "other.spc"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(Values(json.out, "moved"), (Names{"false", "true"}));
  EXPECT_EQ(Values(json.out, "status"), (Names{"unchanged", "moved"}));
  EXPECT_EQ(Values(json.out, "error"), (Names{"-", "-"}));
  EXPECT_NE(json.err.find("quillory: 1 renamed, 1 left as they are, 0 failed\n"), std::string::npos) << json.err;

  Outcome table = Run({"rename", "--no-journal", "--format=%2", "Same.spc"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out.find("moved"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find(kMoveTextKeptName), std::string::npos) << table.out;
  EXPECT_NE(table.err.find("quillory: 0 renamed, 1 left as they are, 0 failed\n"), std::string::npos) << table.err;
  EXPECT_TRUE(fs::exists(folder_ / "Same.spc"));
}

// Standard error on a terminal (script's), the rows to a reader that holds them up for longer
// than the quiet second: the moves are counted on one line, erased before the summary.
TEST_F(EndToEnd, ARenameOnATerminalCountsItsMovesAndEndsWithASummary) {
  for (int i = 0; i < 2000; ++i) {
    Write(std::to_string(i) + ".spc", SpcBytes({{kSongOffset, "Song " + std::to_string(i)}}).substr(0, 256));
    fs::resize_file(folder_ / (std::to_string(i) + ".spc"), kSpcSize);
  }
  Outcome run = RunShellWithQuillory(
      "script -qec \"\\\"$0\\\" rename --json --format=%2 . | "
      "(until [ -e 'Song 0.spc' ]; do sleep 0.1; done; sleep 1.5; cat >/dev/null)\" /dev/null",
      folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  const size_t shown = run.out.find(" of 2000 files moved");
  EXPECT_EQ(run.out.rfind("\rquillory: ", shown), 0u) << run.out;
  const std::string summary = "quillory: 2000 renamed, 0 left as they are, 0 failed\r\n";
  ASSERT_GE(run.out.size(), summary.size());
  EXPECT_EQ(run.out.substr(run.out.size() - summary.size()), summary) << run.out;
  EXPECT_EQ(run.out[run.out.size() - summary.size() - 1], '\r');  // the count erased first
  EXPECT_TRUE(fs::exists(folder_ / "Song 1999.spc"));
}

// What `find -print0` writes: every name whole, a line end inside one included.
TEST_F(EndToEnd, NulSeparatedListsKeepNamesWithLineEnds) {
  Write("a.spc", SongSpc("A"));
  Write("two\nlines.spc", SongSpc("B"));
  const char nulList[] = "./a.spc\0./two\nlines.spc\0";
  const std::string list(nulList, sizeof nulList - 1);
  for (const char* null : {"--null", "-0"}) {
    Outcome run = Run({"preview", "--json", "--format=%2", null, "--files-from", "-"}, list);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Values(run.out, "file"), (Names{Full("./a.spc"), Full("./two\nlines.spc")}));
    EXPECT_EQ(Values(run.out, "newFile"), (Names{Full("./A.spc"), Full("./B.spc")}));
  }
  Outcome lines = Run({"preview", "--json", "--files-from", "-"}, list);
  EXPECT_EQ(lines.status, 2);  // read as lines, the list holds a NUL: refused, nothing read
  EXPECT_EQ(lines.out, "");
}

// A name that is not UTF-8 reaches JSON as escapes that give its bytes back.
TEST_F(EndToEnd, JsonFileNamesThatAreNotUtf8AreEscaped) {
  Write("old-\xE9.spc", SongSpc("New"));
  Outcome run = Run({"preview", "--json", "--format=%2", "old-\xE9.spc"});
  EXPECT_NE(run.out.find("\"file\":\"" + Full("old-") + "\\udce9.spc\""), std::string::npos) << run.out;
}

// A folder stands for its files named .spc in any case, in the order a file manager shows
// them; what it leaves out is counted, and a folder whose SPC files are all further down
// points to -r.
TEST_F(EndToEnd, AFolderStandsForItsSpcFilesInNaturalOrder) {
  fs::create_directories(folder_ / "game/disc 1");
  for (const char* name : {"10-end.SPC", "2-middle.spc", "1-start.Spc", "info.txt", "cover.jpg"}) {
    Write("game/" + std::string(name), SongSpc(name));
  }
  Outcome run = Run({"preview", "--json", "game"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Values(run.out, "original"), (Names{"1-start.Spc", "2-middle.spc", "10-end.SPC"}));
  EXPECT_EQ(run.err, "quillory: left out 2 files of the folders whose name does not end in .spc "
                     "(--all-files takes every file)\n");

  Outcome all = Run({"preview", "--json", "--all-files", "game"});
  EXPECT_EQ(Values(all.out, "original"), (Names{"1-start.Spc", "2-middle.spc", "10-end.SPC", "cover.jpg", "info.txt"}));

  Write("game/disc 1/1.spc", SongSpc("Deeper"));
  Write("top.txt", "text");
  fs::create_directory(folder_ / "collection");
  fs::rename(folder_ / "game", folder_ / "collection" / "game");
  Outcome above = Run({"preview", "--json", "collection"});
  EXPECT_EQ(above.status, 0);
  EXPECT_EQ(above.out, "");
  EXPECT_EQ(above.err, "quillory: the folder '" + Full("collection/") +
                           "' holds no .spc file itself, but its subfolders do: -r takes them in\n");
  Outcome deep = Run({"preview", "--json", "-r", "collection"});
  EXPECT_EQ(Values(deep.out, "original"), (Names{"1-start.Spc", "2-middle.spc", "10-end.SPC", "1.spc"}));
}

// The lines of a terminal's output, without their "\r\n", each with the columns it takes.
std::vector<std::pair<std::string, size_t>> TerminalLines(const std::string& out) {
  std::vector<std::pair<std::string, size_t>> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t columns = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    lines.emplace_back(line, columns);
  }
  return lines;
}

// On a terminal of 80 columns every row of a table fits on its line, long cells shortened in
// the middle; rows from several folders show each one's folder, so that two info.txt rows
// can be told apart. A pipe gets every name whole.
TEST_F(EndToEnd, TablesFitTheTerminal) {
  const std::string song = "Theme of a Rather Long Song Name", game = "The Game Whose Title Fills It Up";
  for (const char* disc : {"Disc One", "Disc Two"}) {
    fs::create_directory(folder_ / disc);
    Write(std::string(disc) + "/01 - the opening track, as the dumper named the file.spc",
          SpcBytes({{kSongOffset, song}, {78, game}, {177, disc}}));
    Write(std::string(disc) + "/info.txt", "notes");
  }
  const std::vector<std::string> preview{"preview", "--all-files", "-r", "--format=%3 - %2 - %4", "."};
  Outcome shown = RunQuilloryOnTerminal(preview, folder_, 80);
  EXPECT_EQ(shown.status, 0) << shown.err;
  auto lines = TerminalLines(shown.out);
  ASSERT_EQ(lines.size(), 5u) << shown.out;
  for (const auto& [line, columns] : lines) EXPECT_LE(columns, 80u) << line;
  EXPECT_NE(lines[1].first.find("\xE2\x80\xA6"), std::string::npos) << lines[1].first;  // shortened with U+2026
  EXPECT_EQ(lines[2].first.rfind("Disc One/info.txt  ", 0), 0u) << shown.out;
  EXPECT_EQ(lines[4].first.rfind("Disc Two/info.txt  ", 0), 0u) << shown.out;

  Outcome piped = Run(preview);
  EXPECT_NE(piped.out.find("Disc One/01 - the opening track, as the dumper named the file.spc  " + game + " - " + song +
                           " - Disc One.spc\n"),
            std::string::npos) << piped.out;

  // The renaming's table as well, its results included.
  Outcome renamed = RunQuilloryOnTerminal({"rename", "-r", "--format=%3 - %2 - %4", "."}, folder_, 80);
  EXPECT_EQ(renamed.status, 0) << renamed.err;
  lines = TerminalLines(renamed.out);
  ASSERT_EQ(lines.size(), 3u) << renamed.out;
  for (const auto& [line, columns] : lines) EXPECT_LE(columns, 80u) << line;
  EXPECT_EQ(lines[1].first.substr(lines[1].first.size() - 5), "moved") << renamed.out;
}

}  // namespace
