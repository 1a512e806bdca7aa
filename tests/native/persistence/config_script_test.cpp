// The resource-script text: every piece the writer makes, and the reader's tokens, strings,
// versions, bounds and refusals.
#include "persistence/config_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lattice_defs.h"
#include "persistence/config_image.h"

using namespace lattice;

namespace {

// The default baseX of 8 serves the tests that don't look at pixel widths; the version 12 and 13
// cases pass 16. The result code goes back to the caller, so the same helper serves successful
// reads and refusals.
int32_t Read(const std::string& text, const char* name, ConfigImage* image, int32_t baseX = 8) {
  // An exact-size copy without a terminator: any read past it is caught by the sanitizer.
  std::vector<char> bytes(text.begin(), text.end());
  return ReadConfigScript(bytes.data(), bytes.size(), name, baseX, image);
}

// Wraps a header and a column in a whole resource named G, so callers must ask Read for "G". The
// name is the very first character of the text, which lets the name-length checks swap it with
// replace(0, 1, ...).
std::string OneColumn(const std::string& header, const std::string& column) {
  return "G LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\nBEGIN\r\n" + header + "\r\n" + column +
         "\r\nEND\r\n\r\n";
}

// In order: header word 8, version 25, one column, table style, label width, extended style as low
// and high word, label column style and heading resize.
const char kHeader25[] = "8, 25, 1, 0, 65532, 0x0000, 0x0000, 0x0040, 0x0000,";
// Picture, heading, name and list, all empty; a version 25 column needs all four. The doubled
// backslash puts a backslash and a zero digit into the script. A real NUL byte there would end the
// text.
const char kStrings25[] = "\"\\0\",\r\n \"\\0\",\r\n \"\\0\",\r\n \"\\0\",";

}  // namespace

// The plain form is four hex digits, except that zero is just 0. In the symbolic form, bits
// without a name follow as one hex rest: 0x0014 gives LCCS_EDIT for 0x0004 and then 0x0010.
// LCCS_LEFT and LCCS_HEADLEFT add no bits when read back, and the 0x0001 row shows that they are
// not written for every style.
TEST(ScriptWriter, StyleTextInBothForms) {
  struct Case {
    uint16_t style;
    bool symbolic;
    const char* text;
  } cases[] = {
      {0x0000, false, "0"},
      {0x0000, true, "0"},
      {0x0044, false, "0x0044"},
      {0x0044, true, "LCCS_EDIT | LCCS_LEFT | LCCS_CENTER"},
      {0x5000, true, "LCCS_LEFT | LCCS_HEADLEFT | LCCS_SORTKEY3"},
      {0x0010, true, "LCCS_LEFT | LCCS_HEADLEFT | 0x0010"},
      {0x0014, true, "LCCS_EDIT | LCCS_LEFT | LCCS_HEADLEFT | 0x0010"},
      {0xC404, true,
       "LCCS_EDIT | LCCS_LEFT | LCCS_HEADLEFT | LCCS_SORTDES | LCCS_SORTKEY1 | LCCS_SORTCASEI"},
      {0x0001, true, "LCCS_RESIZE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColumnStyleText(c.style, c.symbolic), c.text) << std::hex << c.style;
}

TEST(ScriptWriter, TypeTextAndTheColumnLines) {
  EXPECT_EQ(TypeText(LCT_ZSTRING), "LCT_ZSTRING");
  EXPECT_EQ(TypeText(LCT_SQLVARCHAR), "LCT_SQLVARCHAR");
  EXPECT_EQ(TypeText(0x99), "0x0099");
  ScriptColumn col;
  col.style = 0xC404;
  col.type = LCT_ZSTRING;
  col.length = 21;
  col.width = 40;
  // The two calls make one line: ScriptColumnNumbers stops after the width with a comma and a
  // space, and ScriptColumnValues carries on from there to the line end.
  EXPECT_EQ(ScriptColumnNumbers(col, true) + ScriptColumnValues(col),
            "   LCCS_EDIT | LCCS_LEFT | LCCS_HEADLEFT | LCCS_SORTDES | LCCS_SORTKEY1 | "
            "LCCS_SORTCASEI, LCT_ZSTRING, 21, 40, 0, 0, 0, 0, 0x0000, 0x0000,\r\n");
  col.style = 0;
  col.width = -3;
  // The 32-bit values are written as two words, low word first: 0xFFFF0001 gives 1, 65535, and
  // 70000 = 1 * 65536 + 4464 gives 4464, 1. The edit style is split the same way but in hex.
  col.data1 = 0xFFFF0001u;
  col.data2 = 70000;
  col.editStyle = 0x00120034u;
  EXPECT_EQ(ScriptColumnNumbers(col, false) + ScriptColumnValues(col),
            "   0, LCT_ZSTRING, 21, -3, 1, 65535, 4464, 1, 0x0034, 0x0012,\r\n");
  // A column without a type is written as a one-byte LCT_INT1.
  ScriptColumn untyped;
  // The 9 is set only to be overridden: the line below must say 1.
  untyped.length = 9;
  EXPECT_EQ(ScriptColumnNumbers(untyped, false), "   0, LCT_INT1, 1, 0, ");
}

TEST(ScriptWriter, StringsAreEscapedWhole) {
  EXPECT_EQ(EscapeScriptString("Two\r\nlines\tq\"uote\\"), "Two\\r\\nlines\\tq\"\"uote\\\\");
  // Each string gets a line of its own and a written \0 before the closing quote, even when it is
  // empty. The picture ending in a backslash is the delicate one: its backslash is doubled first,
  // so the reader can still tell it from the one that starts \0.
  EXPECT_EQ(ScriptColumnStrings("0.00\\", "A\r\nB", "say \"hi\"", ""),
            "   \"0.00\\\\\\0\",\r\n   \"A\\r\\nB\\0\",\r\n   \"say \"\"hi\"\"\\0\",\r\n   \"\\0\",\r\n");
  // A long list must come out at full length, so the escaping may not work in a fixed buffer that
  // cuts it.
  const std::string longList(5000, 'x');
  EXPECT_EQ(EscapeScriptString(longList.c_str()), longList);
}

TEST(ScriptWriter, HeaderLineEndsInAComma) {
  ScriptHeader h;
  h.columns = 3;
  h.style = 0x40F0;
  h.labelWidth = 65532;
  h.extStyle = 0x00020001u;
  h.labelColStyle = 0x40;
  h.headingResize = 2;
  EXPECT_EQ(ScriptHeaderLine(h, true),
            "8, 25, 3, 0x40F0, 65532, 0x0001, 0x0002, 0x0040, 0x0002,\r\n");
  // With false the table style is written as 0 although h.style holds 0x40F0; the words after it
  // stay as they are.
  EXPECT_EQ(ScriptHeaderLine(h, false), "8, 25, 3, 0, 65532, 0x0001, 0x0002, 0x0040, 0x0002,\r\n");
  EXPECT_EQ(ScriptResourceLine("Orders"), "Orders LATTICECFG LOADONCALL MOVEABLE DISCARDABLE\r\n");
  EXPECT_EQ(ScriptEnd(), "END\r\n\r\n");
}

// Writes a resource with the writer's functions and reads it back, once with numeric and once with
// symbolic column styles. Both forms must give the same image, so a change to one side's format
// has to be matched on the other.
TEST(ScriptReader, ReadsWhatTheWriterWrites) {
  ScriptHeader h;
  h.columns = 2;
  h.style = 0x00F0;
  h.labelWidth = 48;
  h.extStyle = 0x80000005u;
  h.labelColStyle = 0x0041;
  h.headingResize = 1;
  ScriptColumn a;
  // 0x0010 has no symbolic name, so the symbolic pass mixes names and a number; the reader must
  // join them to 0xC414.
  a.style = 0xC404 | 0x0010;
  a.type = LCT_ZSTRING;
  a.length = 21;
  a.width = 40;
  // All four bytes differ, so swapped halves or a lost high word would show.
  a.data1 = 0xDEADBEEFu;
  a.data2 = 7;
  a.editStyle = 0x00010080u;
  ScriptColumn b;
  b.style = 0x00C2;
  // A type without a name has to travel as the number 0x0099.
  b.type = 0x99;
  b.length = 3;
  b.width = -1;
  for (bool symbolic : {false, true}) {
    // The leading comment also checks that the reader finds the resource when its name is not at
    // the start of the text.
    std::string text = "/* comment */\r\n" + ScriptResourceLine("Orders") + "BEGIN\r\n" +
                       ScriptHeaderLine(h, true);
    text += ScriptColumnNumbers(a, symbolic) + ScriptColumnValues(a) +
            ScriptColumnStrings("#,##0\\", "Two\r\n\"lines\"", "na\tme", "a\tb\tc");
    text += ScriptColumnNumbers(b, symbolic) + ScriptColumnValues(b) +
            ScriptColumnStrings("", "", "", "");
    text += ScriptEnd();
    ConfigImage image;
    // ASSERT, because the checks below index into image.columns.
    ASSERT_EQ(Read(text, "Orders", &image), LCLOAD_OK) << text;
    EXPECT_EQ(image.version, 25);
    EXPECT_EQ(image.style, 0x00F0);
    EXPECT_TRUE(image.hasTableSettings);
    EXPECT_EQ(image.labelWidth, 48);
    EXPECT_EQ(image.extStyle, 0x80000005u);
    EXPECT_EQ(image.labelColStyle, 0x0041);
    EXPECT_EQ(image.headingResize, 1);
    ASSERT_EQ(image.columns.size(), 2u);
    const ConfigImageColumn& c = image.columns[0];
    EXPECT_EQ(c.style, 0xC414) << symbolic;
    EXPECT_EQ(c.type, LCT_ZSTRING);
    EXPECT_EQ(c.length, 21);
    EXPECT_EQ(c.width, 40);
    EXPECT_EQ(c.data1, 0xDEADBEEFu);
    EXPECT_EQ(c.data2, 7u);
    EXPECT_EQ(c.editStyle, 0x00010080u);
    EXPECT_EQ(c.picture, "#,##0\\");
    EXPECT_EQ(c.heading, "Two\r\n\"lines\"");
    EXPECT_EQ(c.name, "na\tme");
    EXPECT_EQ(c.list, "a\tb\tc");
    EXPECT_TRUE(c.hasList);
    EXPECT_EQ(image.columns[1].style, 0x00C2);
    EXPECT_EQ(image.columns[1].type, 0x99);
    EXPECT_EQ(image.columns[1].width, -1);
    EXPECT_EQ(image.columns[1].heading, "");
  }
}

TEST(ScriptReader, FieldsNumbersAndStrings) {
  // Style and type accept names, numbers or both joined by bars. LCCS_EDIT | LCCS_SORTKEY1 is
  // 0x0004 + 0x4000 = 0x4004, 010 is octal and gives 8, and an unknown word such as junk counts as
  // 0 instead of failing the read.
  struct Case {
    const char* column;
    uint16_t style;
    uint16_t type;
    const char* picture;
  } cases[] = {
      {"0x0444, 0x87, 1, 2, 0,0,0,0,0,0,", 0x0444, 0x87, ""},
      {"0x0000, 0x87, 1, 2, 0,0,0,0,0,0,", 0, 0x87, ""},
      {"LCCS_EDIT | LCCS_SORTKEY1, LCT_INT4, 4, 2, 0,0,0,0,0,0,", 0x4004, LCT_INT4, ""},
      {"LCCS_LEFT | LCCS_HEADLEFT | 0x0010, LCT_UINT1 , 1,2,0,0,0,0,0,0,", 0x0010, LCT_UINT1, ""},
      {"0x0004 | LCCS_HIDDEN, 0x0099, 1,2,0,0,0,0,0,0,", 0x0024, 0x99, ""},
      {"010, 0, 1,2,0,0,0,0,0,0,", 8, 0, ""},
      {"0, LCT_SQLINT1,1,2,0,0,0,0,0,0,", 0, LCT_SQLINT1, ""},
      {"LCCS_LEFT, 0x0087, 1,2,0,0,0,0,0,0,", 0, 0x87, ""},
      {"junk, junk, 1,2,0,0,0,0,0,0,", 0, 0, ""},
  };
  for (const Case& c : cases) {
    ConfigImage image;
    const std::string text = OneColumn(kHeader25, std::string(c.column) + kStrings25);
    ASSERT_EQ(Read(text, "G", &image), LCLOAD_OK) << c.column;
    ASSERT_EQ(image.columns.size(), 1u);
    EXPECT_EQ(image.columns[0].style, c.style) << c.column;
    EXPECT_EQ(image.columns[0].type, c.type) << c.column;
  }
  // Strings: doubled quotes, doubled backslashes, what follows \0 passed over, other escapes.
  ConfigImage image;
  // The picture ends at its \0, yet the reader must still walk to the real closing quote, past the
  // escaped quote in the rest. The word junk and the missing commas between strings are passed
  // over. An unknown escape yields its letter, so \q gives q.
  const std::string strings =
      "0, 0, 1, 2, 0,0,0,0,0,0, \"a\"\"b\\\\c\\0rest \\\" here\", junk \"\\q\\t\\0\" \"\\0\" \"\\0\"";
  ASSERT_EQ(Read(OneColumn(kHeader25, strings), "G", &image), LCLOAD_OK);
  EXPECT_EQ(image.columns[0].picture, "a\"b\\c");
  EXPECT_EQ(image.columns[0].heading, "q\t");
  // Numbers are 16-bit words read with automatic base; octal-looking header numbers are octal.
  ASSERT_EQ(Read(OneColumn("010, 031, 1, 0, 0x10000, 0xFFFF, -1, 0, 0,",
                           "0,0,1,-2,99999999999,0,0,0,0,0," + std::string(kStrings25)),
                 "G", &image),
            LCLOAD_OK);
  // 0x10000 keeps only its low 16 bits, which are 0. In the same header 010 is 8 and 031 is 25,
  // and the extended style joins 0xFFFF with the low word of -1.
  EXPECT_EQ(image.labelWidth, 0);
  EXPECT_EQ(image.extStyle, 0xFFFFFFFFu);
  EXPECT_EQ(image.columns[0].width, -2);
  EXPECT_EQ(image.columns[0].data1, 0xFFFFu);  // saturated at 2^31 - 1, kept as 16 bits
}

TEST(ScriptReader, OlderVersionsAndPixelWidths) {
  ConfigImage image;
  // Version 12: header word 8, style word, a leading number per column, three strings, pixels.
  ASSERT_EQ(Read(OneColumn("8, 12, 1, 0x0030,",
                           "99, 0x0004, LCT_INT2, 2, 64, 1, 0, 2, 0, \"p\\0\", \"h\\0\", \"n\\0\","),
                 "G", &image, 16),
            LCLOAD_OK);
  EXPECT_EQ(image.style, 0x0030);
  EXPECT_FALSE(image.hasTableSettings);
  ASSERT_EQ(image.columns.size(), 1u);
  // Version 12 widths are pixels, converted with baseX: 64 * 4 / 16 = 16.
  EXPECT_EQ(image.columns[0].width, 16);
  // The column has no edit style words: after the width come only the two halves of data1 (1, 0)
  // and of data2 (2, 0).
  EXPECT_EQ(image.columns[0].data2, 2u);
  EXPECT_EQ(image.columns[0].name, "n");
  EXPECT_FALSE(image.columns[0].hasList);
  // Version 13 keeps width units; version 14 takes any header word.
  ASSERT_EQ(Read(OneColumn("8, 13, 1, 0,", "0, 0, LCT_INT2, 2, 64, 0,0,0,0, \"\\0\" \"\\0\" \"\\0\""),
                 "G", &image, 16),
            LCLOAD_OK);
  // The same 64 and baseX 16 as above, now left unconverted.
  EXPECT_EQ(image.columns[0].width, 64);
  EXPECT_EQ(Read(OneColumn("0, 14, 1, 0,", "0, 0, 0, 2, 4, 0,0,0,0, \"\\0\" \"\\0\" \"\\0\""), "G",
                 &image),
            LCLOAD_OK);
  // Version 11 goes with header word 6 and has no style word. The refusals below show that neither
  // 8 with 11 nor 6 with 12 is accepted.
  ASSERT_EQ(Read(OneColumn("6, 11, 1,", "0, 0, 0, 2, 4, 0,0,0,0, \"\\0\" \"\\0\" \"\\0\""), "G",
                 &image),
            LCLOAD_OK);
  EXPECT_EQ(image.style, 0);
}

TEST(ScriptReader, Refusals) {
  // A valid version 25 column, so that the cases using it fail for the one thing changed around
  // it.
  const std::string good = std::string("0, 0, 1, 2, 0,0,0,0,0,0,") + kStrings25;
  // The result tells how far the reader came. LCLOAD_NOTFOUND means that the name followed by one
  // blank and the keyword was not met, so two blanks fail too. LCLOAD_VERSION means a version
  // outside 11 to 25 or a header word that does not go with it. LCLOAD_PARSE means that BEGIN, a
  // number or a string is missing after that.
  struct Case {
    std::string text;
    const char* name;
    int32_t result;
  } cases[] = {
      {OneColumn(kHeader25, good), "Other", LCLOAD_NOTFOUND},
      {OneColumn(kHeader25, good), "", LCLOAD_NOTFOUND},
      {OneColumn(kHeader25, good), nullptr, LCLOAD_NOTFOUND},
      {"MyGrid  LATTICECFG\r\nBEGIN\r\n" + std::string(kHeader25) + good + "\r\nEND", "MyGrid",
       LCLOAD_NOTFOUND},
      // The name must stand as a word of its own.
      {"XG LATTICECFG\r\nBEGIN\r\n" + std::string(kHeader25) + good + "\r\nEND", "G",
       LCLOAD_NOTFOUND},
      {"G LATTICECFG\r\n" + std::string(kHeader25) + good, "G", LCLOAD_PARSE},
      {OneColumn("8, 26, 1,", good), "G", LCLOAD_VERSION},
      {OneColumn("8, 10, 1,", good), "G", LCLOAD_VERSION},
      {OneColumn("8, 11, 1,", good), "G", LCLOAD_VERSION},
      {OneColumn("6, 12, 1, 0,", good), "G", LCLOAD_VERSION},
      {OneColumn("8", ""), "G", LCLOAD_PARSE},
      {OneColumn("8, 25", ""), "G", LCLOAD_PARSE},
      {OneColumn("8, 25, 1, 0, 0, 0", ""), "G", LCLOAD_PARSE},
      {OneColumn(kHeader25, "0, 0, 1, 2, 0,0,0,0,0"), "G", LCLOAD_PARSE},
      {OneColumn(kHeader25, "0, 0, 1, 2, 0,0,0,0,0,0, \"\\0\" \"\\0\" \"\\0\""), "G", LCLOAD_PARSE},
      // An unterminated string is refused.
      {OneColumn(kHeader25, "0, 0, 1, 2, 0,0,0,0,0,0, \"\\0\" \"\\0\" \"\\0\" \"abc"), "G",
       LCLOAD_PARSE},
      {OneColumn(kHeader25, "0, 0, 1, 2, 0,0,0,0,0,0, \"\\0\" \"\\0\" \"\\0\" \"abc\\"), "G",
       LCLOAD_PARSE},
      // Two columns announced, one given: the reader does not run into the next statement.
      {OneColumn("8, 25, 2, 0, 0, 0, 0, 0, 0,", good) + "H LATTICECFG\r\nBEGIN\r\n\"\\0\" \"\\0\"",
       "G", LCLOAD_PARSE},
  };
  for (const Case& c : cases) {
    ConfigImage image;
    // No text here carries version 99, so finding it afterwards shows that the image was not
    // written to.
    image.version = 99;
    EXPECT_EQ(Read(c.text, c.name, &image), c.result) << c.text;
    EXPECT_EQ(image.version, 99) << "a refused text fills nothing";
  }
  // The longest name accepted is 90 characters. The 91-character name is refused although the text
  // holds exactly that name.
  const std::string longName(91, 'N');
  ConfigImage image;
  EXPECT_EQ(Read(OneColumn(kHeader25, good).replace(0, 1, longName), longName.c_str(), &image),
            LCLOAD_NOTFOUND);
  const std::string name90(90, 'N');
  EXPECT_EQ(Read(OneColumn(kHeader25, good).replace(0, 1, name90), name90.c_str(), &image),
            LCLOAD_OK);
}

TEST(ScriptReader, NoColumnsResetsOnlyAndTextEndsAtItsTerminator) {
  ConfigImage image;
  // With a column count of 0 the header may stop early; with one column a header this short is
  // refused with LCLOAD_PARSE.
  ASSERT_EQ(Read(OneColumn("8, 25, 0, 0x00F0, 5,", ""), "G", &image), LCLOAD_OK);
  EXPECT_TRUE(image.resetOnly);
  EXPECT_TRUE(image.columns.empty());
  // A NUL ends the text even inside the given length.
  std::string text = OneColumn(kHeader25, std::string("0, 0, 1, 2, 0,0,0,0,0,0,") + kStrings25);
  const size_t cut = text.find("0, 0, 1, 2");
  // Overwrites the first digit of the column and leaves the size as it was. The header is still
  // complete, so the refusal comes from the missing column.
  text[cut] = '\0';
  EXPECT_EQ(Read(text, "G", &image), LCLOAD_PARSE);
}

TEST(ResourceImage, TruncatedResourcesAreRefusedWhole) {
  // Header, one entry with four strings.
  std::vector<uint8_t> r = {8, 0, 25, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0};
  // Little-endian words: style 4, type 0x94, length 2, width 40, then zeros. The stored length of
  // 2 must give way to the type's own size.
  const uint8_t entry[20] = {4, 0, 0x94, 0, 2, 0, 40, 0};
  r.insert(r.end(), entry, entry + 20);
  // s + 2 copies the letter together with its terminator.
  for (const char* s : {"p", "h", "n", "l"}) r.insert(r.end(), s, s + 2);
  ConfigImage image;
  ASSERT_EQ(ReadConfigResource(r.data(), r.size(), 8, &image), LCLOAD_OK);
  ASSERT_EQ(image.columns.size(), 1u);
  EXPECT_EQ(image.columns[0].length, 4) << "a check box is four bytes";
  EXPECT_EQ(image.columns[0].list, "l");
  // The whole resource is 18 + 20 + 8 = 46 bytes. Every shorter prefix must fail, from the empty
  // one to the 45 bytes that lack only the last terminator.
  for (size_t n = 0; n < r.size(); ++n) {
    std::vector<uint8_t> cut(r.begin(), r.begin() + static_cast<long>(n));
    EXPECT_NE(ReadConfigResource(cut.data(), cut.size(), 8, &image), LCLOAD_OK) << n;
  }
}
