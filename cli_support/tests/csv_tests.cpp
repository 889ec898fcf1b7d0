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

struct Row {
  Fields fields;
  int line;
};

TEST(CsvTest, ReadsWhatSpreadsheetsSave) {
  struct Case {
    const char* name;
    std::string_view text;
    char separator;
    Fields header;
    std::vector<Row> rows;
  };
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
      {"line breaks inside quotes count for the lines after them",
       "a,b\r\n\"one\r\ntwo\",\"three\nfour\rfive\"\r\nlast,row\r\n"sv,
       ',',
       {"a", "b"},
       {{{"one\r\ntwo", "three\nfour\rfive"}, 2}, {{"last", "row"}, 6}}},
      {"empty fields, also at the end of a line and of the text",
       "a,b,c\r\n,,\r\nx,,"sv,
       ',',
       {"a", "b", "c"},
       {{{"", "", ""}, 2}, {{"x", "", ""}, 3}}},
      {"blank lines are left out, their lines still counted",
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
      {"header only", "a,b"sv, ',', {"a", "b"}, {}},
      {"nothing at all", ""sv, ',', {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvReadResult result = ReadCsv(c.text);
    ASSERT_TRUE(result.table.has_value()) << result.problem;
    EXPECT_EQ(result.table->separator, c.separator);
    EXPECT_EQ(result.table->header, c.header);
    ASSERT_EQ(result.table->records.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(result.table->records[i].fields, c.rows[i].fields);
      EXPECT_EQ(result.table->records[i].line, c.rows[i].line);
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
  const Case cases[] = {
      {{"plain", "1.5", "act\\face", "\xD0\x9B\xD0\xB8\xD1\x86\xD0\xBE"},
       "plain,1.5,act\\face,\xD0\x9B\xD0\xB8\xD1\x86\xD0\xBE\r\n"sv},
      {{"a,b", "semi;colon", "say \"hi\"", ""}, "\"a,b\",\"semi;colon\",\"say \"\"hi\"\"\",\r\n"sv},
      {{"two\r\nlines", "lf\nonly", " padded "},
       "\"two\r\nlines\",\"lf\nonly\",\" padded \"\r\n"sv},
      {{""}, "\r\n"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string out;
    AppendCsvRecord(out, c.fields);
    EXPECT_EQ(out, c.text);
  }

  // Every case above but the lone empty field (a blank line) comes back field for field.
  std::string text(cli_support::kUtf8ByteOrderMark);
  AppendCsvRecord(text, {"header"});
  for (std::size_t i = 0; i + 1 < std::size(cases); ++i) AppendCsvRecord(text, cases[i].fields);
  const CsvReadResult read = ReadCsv(text);
  ASSERT_TRUE(read.table.has_value()) << read.problem;
  ASSERT_EQ(read.table->records.size(), std::size(cases) - 1);
  for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
    EXPECT_EQ(read.table->records[i].fields, cases[i].fields);
  }
  EXPECT_EQ(read.table->records[2].line, 4);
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
  const std::string good = put("good.csv", "b;a;c\r\n1;2;3\r\n");
  const std::string lacking = put("lacking.csv", "a,b\r\n1,2\r\n");
  const std::string broken = put("broken.csv", "a,b\r\n\"open,2\r\n");

  std::string problem;
  const std::optional<cli_support::CsvImport> read =
      cli_support::ReadCsvImport(good, {"a", "c", "b"}, problem);
  ASSERT_TRUE(read) << problem;
  EXPECT_EQ(read->columns, (std::vector<std::size_t>{1, 2, 0}));
  EXPECT_EQ(read->table.separator, ';');
  ASSERT_EQ(read->table.records.size(), 1u);
  EXPECT_EQ(read->table.records[0].fields, (std::vector<std::string>{"1", "2", "3"}));

  const struct {
    std::string path;
    std::string problem;
  } failures[] = {
      {lacking, lacking + ": the header has no column 'c'"},
      {broken, broken + ": line 2: " + cli_support::ReadCsv("a,b\r\n\"open,2\r\n").problem},
      {folder.File("missing.csv"),
       cli_support::CsvProblemText(folder.File("missing.csv"),
                                   cli_support::ReadCsvFile(folder.File("missing.csv")))},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.path);
    problem.clear();
    EXPECT_FALSE(cli_support::ReadCsvImport(failure.path, {"a", "b", "c"}, problem));
    EXPECT_EQ(problem, failure.problem);
  }
}
