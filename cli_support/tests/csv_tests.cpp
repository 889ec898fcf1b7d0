/*
 * These tests feed ReadCsv, ReadCsvBytes and ReadCsvFile texts written the way spreadsheets save
 * them. Each resulting table is compared on its separator, header, records and each record's row
 * number, or the problem and its line are compared instead. AppendCsvRecord output is checked byte
 * for byte and then read back. ReadCsvImport is checked for how it maps requested names to columns
 * and for the one message each kind of bad file gives, and CsvFieldCountProblem for rows whose
 * width differs from the header.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_support/csv.h"
#include "test_support/scratch_folder.h"

namespace {

using cli_support::AppendCsvRecord;
using cli_support::CsvReadResult;
using cli_support::ReadCsv;
using namespace std::string_view_literals;
using Fields = std::vector<std::string>;

// A record's row counts earlier records and blank lines, each as one row even when a quoted field
// spans several lines; the malformed-quoting test's line, by contrast, counts the line breaks
// themselves.
struct Row {
  Fields fields;
  int row;  // as a spreadsheet numbers it
};

TEST(CsvTest, ReadsWhatSpreadsheetsSave) {
  struct Case {
    const char* name;
    std::string_view text;
    char separator;
    Fields header;
    std::vector<Row> rows;
  };
  // In the quoted-line-break case the multi-line record is row 2 and "last,row" row 3; in the
  // blank-lines case blank, header and blank put the record at row 4.
  const Case cases[] = {
      {"plain, CR LF, final line ended",
       "a,b\r\n1,2\r\n3,4\r\n"sv,
       ',',
       {"a", "b"},
       {{{"1", "2"}, 2}, {{"3", "4"}, 3}}},
      {"LF only, no final line end",
       "a,b\n1,2\n3,4"sv,
       ',',
       {"a", "b"},
       {{{"1", "2"}, 2}, {{"3", "4"}, 3}}},
      {"lone CR line ends", "a,b\r1,2\r"sv, ',', {"a", "b"}, {{{"1", "2"}, 2}}},
      {"two byte-order marks, as a program that adds its own leaves them",
       "\xEF\xBB\xBF\xEF\xBB\xBFpath\r\nx\r\n"sv,
       ',',
       {"path"},
       {{{"x"}, 2}}},
      {"byte-order mark skipped",
       "\xEF\xBB\xBFpath,x\r\n\xD0\x96,1\r\n"sv,
       ',',
       {"path", "x"},
       {{{"\xD0\x96", "1"}, 2}}},
      {"quoted separators, doubled quotes, empty quoted field",
       "a,b,c\r\n\"x,y\",\"say \"\"hi\"\"\",\"\"\r\n"sv,
       ',',
       {"a", "b", "c"},
       {{{"x,y", "say \"hi\"", ""}, 2}}},
      {"line breaks inside quotes keep the record one row",
       "a,b\r\n\"one\r\ntwo\",\"three\nfour\rfive\"\r\nlast,row\r\n"sv,
       ',',
       {"a", "b"},
       {{{"one\r\ntwo", "three\nfour\rfive"}, 2}, {{"last", "row"}, 3}}},
      {"empty fields, also at the end of a line and of the text",
       "a,b,c\r\n,,\r\nx,,"sv,
       ',',
       {"a", "b", "c"},
       {{{"", "", ""}, 2}, {{"x", "", ""}, 3}}},
      {"blank lines are left out, their rows still counted",
       "\r\na,b\r\n\r\n1,2\r\n\r\n"sv,
       ',',
       {"a", "b"},
       {{{"1", "2"}, 4}}},
      {"';' when the header uses it: ',' is then plain text",
       "\xEF\xBB\xBFpath;volume\r\nx,1.ogg;0,5\r\n\"a;b\";1\r\n"sv,
       ';',
       {"path", "volume"},
       {{{"x,1.ogg", "0,5"}, 2}, {{"a;b", "1"}, 3}}},
      {"',' wins over ';' in the header, and ';' in quotes does not count",
       "\"a;b\",c;d\r\n1;2,3\r\n"sv,
       ',',
       {"a;b", "c;d"},
       {{{"1;2", "3"}, 2}}},
      {"a quote inside an unquoted field stands as it is",
       "a\r\n5\"\r\n"sv,
       ',',
       {"a"},
       {{{"5\""}, 2}}},
      {"blanks around a quoted field belong to no field; elsewhere they are text",
       "a,b,c\r\n1, \"c:\\a, b.object\"\t , x \r\n"sv,
       ',',
       {"a", "b", "c"},
       {{{"1", "c:\\a, b.object", " x "}, 2}}},
      {"header only", "a,b"sv, ',', {"a", "b"}, {}},
      {"nothing at all", ""sv, ',', {}, {}},
  };
  // ASSERT inside the loop ends the whole test at the first case without a table or with the wrong
  // record count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvReadResult result = ReadCsv(c.text);
    ASSERT_TRUE(result.table.has_value()) << result.problem;
    EXPECT_EQ(result.table->separator, c.separator);
    EXPECT_EQ(result.table->header, c.header);
    ASSERT_EQ(result.table->records.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(result.table->records[i].fields, c.rows[i].fields);
      EXPECT_EQ(result.table->records[i].row, c.rows[i].row);
    }
  }
}

TEST(CsvTest, MalformedQuotingIsAProblemWithItsLine) {
  struct Case {
    std::string_view text;
    std::string_view problem;
    int line;
  };
  const Case cases[] = {
      {"a,b\r\n1,\"open\r\nstill open"sv, "a quoted field is not closed"sv, 2},
      {"a,b\r\n1,2\r\n\"x\"y,3\r\n"sv, "text after the closing quote of a field"sv, 3},
      {"a\r\n\"multi\nline\" x\r\n"sv, "text after the closing quote of a field"sv, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const CsvReadResult result = ReadCsv(c.text);
    EXPECT_FALSE(result.table.has_value());
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_EQ(result.line, c.line);
  }
}

TEST(CsvTest, WritesQuotedOnlyWhereNeededAndReadsItBack) {
  struct Case {
    Fields fields;
    std::string_view text;
  };
  // Each case shows a reason to quote: ',' or ';', a quote, a line break, blanks at the ends, a
  // leading byte-order mark, or a record whose only field is empty, which would otherwise be a
  // blank line. An empty last field among others stays bare, as the trailing comma of the second
  // case shows.
  const Case cases[] = {
      {{"plain", "1.5", "act\\face", "\xD0\x9B\xD0\xB8\xD1\x86\xD0\xBE"},
       "plain,1.5,act\\face,\xD0\x9B\xD0\xB8\xD1\x86\xD0\xBE\r\n"sv},
      {{"a,b", "semi;colon", "say \"hi\"", ""}, "\"a,b\",\"semi;colon\",\"say \"\"hi\"\"\",\r\n"sv},
      {{"two\r\nlines", "lf\nonly", " padded "},
       "\"two\r\nlines\",\"lf\nonly\",\" padded \"\r\n"sv},
      {{"\xEF\xBB\xBFmark"}, "\"\xEF\xBB\xBFmark\"\r\n"sv},
      {{""}, "\"\"\r\n"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string out;
    AppendCsvRecord(out, c.fields);
    EXPECT_EQ(out, c.text);
  }

  // Every case above comes back field for field, the lone empty field too (also as header).
  std::string text(cli_support::kUtf8ByteOrderMark);
  // The lone empty field goes in as the header, so the read below checks it as a header too, and
  // checks that the byte-order mark before it is not taken into its text.
  AppendCsvRecord(text, {""});
  for (const Case& c : cases) AppendCsvRecord(text, c.fields);
  const CsvReadResult read = ReadCsv(text);
  ASSERT_TRUE(read.table.has_value()) << read.problem;
  EXPECT_EQ(read.table->header, Fields{""});
  ASSERT_EQ(read.table->records.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(read.table->records[i].fields, cases[i].fields);
  }
  // Header at row 1 and the first two cases at rows 2 and 3 put the third case at row 4; the mark
  // and the quoted empty header add no row.
  EXPECT_EQ(read.table->records[2].row, 4);
}

}  // namespace

// What an import gets from a table file: the columns in the order it asks for them, or the one
// message the user sees when the file is no table or lacks a column.
TEST(CsvTest, ImportFindsItsColumnsOrSaysWhatIsWrong) {
  test_support::ScratchFolder folder;
  const auto put = [&](const std::string& name, std::string_view text) {
    folder.Put(name, test_support::Bytes(text.begin(), text.end()));
    return folder.File(name);
  };
  // Asked for a, c, b, d: 'a' is column 1, 'c' column 2, 'b' matches "B " at 0 despite case and
  // the trailing blank, and 'd' is absent, giving {1, 2, 0, nullopt}.
  const std::string good = put("good.csv", "B ;a;c\r\n1;2;3\r\n");
  // The two headers show the two shapes of message: without 'a', only 'a' is named; with 'a' but
  // without 'b' and 'c', both of those are named together.
  const std::string keyOnly = put("key-only.csv", "a,d\r\n1,2\r\n");
  const std::string lacking = put("lacking.csv", "b,c\r\n1,2\r\n");
  const std::string broken = put("broken.csv", "a,b\r\n\"open,2\r\n");
  // ' B ' and 'b' name one column once blanks and case are set aside, so the header is refused,
  // naming the column as 'B'.
  const std::string twice = put("twice.csv", "a,b,c, B \r\n1,2,3,4\r\n");
  // The first bytes of a workbook: a zip (.xlsx, .ods) and a compound document (.xls).
  const std::string xlsx = put("t.xlsx", "PK\x03\x04\x14\0\x06\0"sv);
  const std::string xls = put("t.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0"sv);

  std::string problem;
  const std::optional<cli_support::CsvImport> read =
      cli_support::ReadCsvImport(good, {"a", "c", "b", "d"}, problem);
  ASSERT_TRUE(read) << problem;
  // Any letter case and blanks around a name; a column the table leaves out is nothing.
  using Column = std::optional<std::size_t>;
  EXPECT_EQ(read->columns, (std::vector<Column>{1, 2, 0, std::nullopt}));
  EXPECT_EQ(read->table.separator, ';');
  ASSERT_EQ(read->table.records.size(), 1u);
  EXPECT_EQ(read->table.records[0].fields, (std::vector<std::string>{"1", "2", "3"}));

  const struct {
    std::string path;
    std::string problem;
  } failures[] = {
      {lacking, lacking + ": the header has no column 'a'"},
      {keyOnly, keyOnly + ": the header has none of the columns 'b', 'c'"},
      {broken, broken + ": line 2: " + cli_support::ReadCsv("a,b\r\n\"open,2\r\n").problem},
      {twice, twice + ": the header names the column 'B' twice"},
      {xlsx, xlsx + ": not a CSV table; save it as CSV (UTF-8)"},
      {xls, xls + ": not a CSV table; save it as CSV (UTF-8)"},
      {folder.File("missing.csv"),
       cli_support::CsvProblemText(folder.File("missing.csv"),
                                   cli_support::ReadCsvFile(folder.File("missing.csv")))},
  };
  // The missing-file message is built from ReadCsvFile and CsvProblemText themselves, so that case
  // checks only that the import reports a read failure in that same form.
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.path);
    // Cleared so each comparison sees only this case's message.
    problem.clear();
    EXPECT_FALSE(cli_support::ReadCsvImport(failure.path, {"a", "b", "c"}, problem));
    EXPECT_EQ(problem, failure.problem);
  }
}

TEST(CsvTest, ARowOfAnotherWidthThanTheHeaderIsNamed) {
  // The last row ",," has three empty fields, so it matches the header's width and gives no
  // problem.
  const CsvReadResult read = ReadCsv("a,b,c\r\n1,2,3\r\n1,2\r\n1,2,3,4\r\n,,\r\n"sv);
  ASSERT_TRUE(read.table) << read.problem;
  const auto& records = read.table->records;
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(cli_support::CsvFieldCountProblem(*read.table, records[0]), std::nullopt);
  EXPECT_EQ(cli_support::CsvFieldCountProblem(*read.table, records[1]),
            "the row has 2 fields, the header 3");
  EXPECT_EQ(cli_support::CsvFieldCountProblem(*read.table, records[2]),
            "the row has 4 fields, the header 3");
  EXPECT_EQ(cli_support::CsvFieldCountProblem(*read.table, records[3]), std::nullopt);
}

// A spreadsheet of a Russian locale saves "CSV" in Windows-1251: read through the tool's
// decoder, or refused as a whole with the line of the first byte that is not UTF-8.
std::string UpperCaseDecoder(std::string_view text) {
  // Replaces only the byte 0xC0 with the bytes D0 90 and copies the rest, enough to tell a decoded
  // table from an undecoded one.
  std::string out;
  for (char c : text) out += static_cast<unsigned char>(c) == 0xC0 ? std::string("\xD0\x90") : std::string(1, c);
  return out;
}

TEST(CsvTest, ATableThatIsNotUtf8IsDecodedOrRefused) {
  // Windows-1251 is chosen only for a text that shows no sign of UTF-8: no mark, and no
  // multi-byte sequence at all. A UTF-8 table with one stray byte (a Latin-1 'ü' typed in
  // another program) is refused whole, on that byte's line, and never decoded into mojibake.
  const std::string cp1251 = "path;x\r\nok;1\r\n\xC0.ogg;2\r\n";
  const std::string utf8WithStray = "path;x\r\n\xD0\x96.ogg;1\r\nM\xFCller.ogg;2\r\n";
  const struct {
    const char* name;
    std::string text;
    cli_support::CodePageDecoder decode;
    std::optional<std::string> firstPath;  // nothing: refused on line 3
  } cases[] = {
      {"code page text, decoded", cp1251, UpperCaseDecoder, "\xD0\x90.ogg"},
      {"code page text, no decoder", cp1251, nullptr, std::nullopt},
      {"code page text behind a byte-order mark", std::string(cli_support::kUtf8ByteOrderMark) +
       cp1251, UpperCaseDecoder, std::nullopt},
      {"UTF-8 with a stray byte", utf8WithStray, UpperCaseDecoder, std::nullopt},
      {"UTF-8", "path;x\r\nok;1\r\n\xD0\x90.ogg;2\r\n", UpperCaseDecoder, "\xD0\x90.ogg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvReadResult read = cli_support::ReadCsvBytes(c.text, c.decode);
    if (c.firstPath) {
      ASSERT_TRUE(read.table) << read.problem;
      EXPECT_EQ(read.table->records[1].fields[0], *c.firstPath);
      continue;
    }
    EXPECT_FALSE(read.table);
    EXPECT_EQ(read.line, 3);
    EXPECT_NE(read.problem.find("not UTF-8"), std::string::npos) << read.problem;
  }

  // The same through a file.
  test_support::ScratchFolder folder;
  folder.Put("cp.csv", test_support::Bytes(cp1251.begin(), cp1251.end()));
  // ReadCsvFile takes the same decoder and must decode the file as ReadCsvBytes decoded the text.
  const CsvReadResult decoded = cli_support::ReadCsvFile(folder.File("cp.csv"), UpperCaseDecoder);
  ASSERT_TRUE(decoded.table) << decoded.problem;
  EXPECT_EQ(decoded.table->records[1].fields[0], "\xD0\x90.ogg");
}
