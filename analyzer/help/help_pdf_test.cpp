/*
 * Tests the help PDF from its bytes and files. firstHeading is tried on several heading forms.
 * renderHelpPdf is checked for A4 pages, for a page count that grows with the text, and for
 * identical output on repeated runs. The HelpPdfTool fixture runs the command-line entry into a
 * captured error stream, covering success, usage errors, unreadable input and unwritable output,
 * and confirms that an existing file survives a failed write.
 */
#include "analyzer/help/help_pdf.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <sstream>
#include <string>

#include "analyzer/base/atomic_file_writer.h"
#include "test_support/files.h"
#include "test_support/temp_dir.h"

namespace tolk {
namespace {

// The page objects of a PDF ("/Type /Page"), not its page tree ("/Type /Pages").
int pageCount(const QByteArray& pdf) {
  // `\s*` accepts both "/Type /Page" and "/Type/Page". `(?!s)` skips the page tree's "/Type
  // /Pages".
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
  int count = 0;
  // Latin-1 maps each byte to one character, so binary streams in the PDF cannot stop the match.
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++count;
  return count;
}

// `lines` numbered lines of a command example, one line of text each.
QString codeLines(int lines) {
  // A fenced code block under the heading "Long". Its lines take the smaller code-block font,
  // which sets how many fit on a page.
  QString text = QStringLiteral("# Long\n\n```\n");
  for (int line = 1; line <= lines; ++line)
    text += QStringLiteral("tolk-cli info take%1.wav\n").arg(line);
  return text + QStringLiteral("```\n");
}

// A title is taken only from a "#" followed by a blank; trailing blanks and '#' are removed. "##
// Part" and "#NoSpace" never count, and empty text gives an empty title.
TEST(HelpPdf, FirstHeadingIsTheTitle) {
  const struct {
    const char* markdown;
    const char* title;
  } cases[] = {
      {"# Using Tolk\n\nText.\n", "Using Tolk"},
      {"Intro line\n\n## Part\n\n# Recording #\n", "Recording"},
      {"#NoSpace\n\n## Only a second level\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstHeading(QString::fromUtf8(c.markdown)).toStdString(), c.title) << c.markdown;
  }
}

// A single code line fits on one page, and 100 such lines run onto a second page.
TEST(HelpPdf, PagesAreA4AndFollowTheLengthOfTheText) {
  const struct {
    int lines;
    int pages;
  } cases[] = {{1, 1}, {100, 2}};
  for (const auto& c : cases) {
    const QByteArray pdf = renderHelpPdf(codeLines(c.lines), QStringLiteral("Long"));
    ASSERT_TRUE(pdf.startsWith("%PDF-")) << c.lines;
    EXPECT_EQ(pageCount(pdf), c.pages) << c.lines << " lines";
    // 595 x 842 points: A4 portrait.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.000000 842.000000]")) << c.lines;
  }
}

// Two renders must match byte for byte. The PDF date is blanked and the hand-made XMP has no
// CreateDate, yet the title and /Creator still appear.
TEST(HelpPdf, SameTextGivesTheSameBytesWithoutADate) {
  const QString markdown = QStringLiteral(
      "# Keys\n\n| Key | Action |\n|---|---|\n| Esc, S | stop |\n| G | grid |\n\nText "
      "with `code` and **bold**.\n");
  const QByteArray first = renderHelpPdf(markdown, QStringLiteral("Keys"));
  const QByteArray second = renderHelpPdf(markdown, QStringLiteral("Keys"));
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first.contains("CreationDate"));
  EXPECT_FALSE(first.contains("CreateDate"));
  EXPECT_TRUE(first.contains("<rdf:li xml:lang='x-default'>Keys</rdf:li>"));
  EXPECT_TRUE(first.contains("/Creator"));
}

// run clears err_ first, so each call's message is compared alone.
class HelpPdfTool : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args) {
    err_.str("");
    return runHelpPdfTool(args, err_);
  }

  test_support::TempDir dir_;
  std::ostringstream err_;
};

// The existing "an older guide" must be replaced, and the temporary file must be gone once the
// rename is done.
TEST_F(HelpPdfTool, WritesThePdfOfAMarkdownFile) {
  const auto input = dir_ / "guide.md";
  const auto output = dir_ / "guide.pdf";
  test_support::writeText(input, codeLines(100).toStdString());
  test_support::writeText(output, "an older guide");

  ASSERT_EQ(run({input.string(), output.string()}), 0);
  EXPECT_EQ(err_.str(), "");
  const std::string pdf = test_support::readText(output);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(pageCount(QByteArray::fromStdString(pdf)), 2);
  EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::temporaryPathFor(output)));
}

// One argument and three arguments both give usage status 2. A missing input and a folder as input
// fail the regular-file check and name the input. A missing output folder and a folder in the
// temporary file's place fail when the writer is created and name the output.
TEST_F(HelpPdfTool, RefusesWhatItCannotReadOrWriteAndKeepsTheOldFile) {
  const auto input = dir_ / "guide.md";
  test_support::writeText(input, "# Guide\n\nText.\n");
  const auto blocked = dir_ / "blocked.pdf";
  test_support::writeText(blocked, "the previous guide");
  // A folder where the temporary file would go: the new file cannot be made.
  std::filesystem::create_directory(AtomicFileWriter::temporaryPathFor(blocked));
  const auto missingFolder = dir_ / "no such folder" / "guide.pdf";
  const auto missingInput = dir_ / "missing.md";

  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{input.string()}, 2, "Usage: tolk-help-pdf INPUT.md OUTPUT.pdf\n"},
      {{input.string(), blocked.string(), "extra"},
       2,
       "Usage: tolk-help-pdf INPUT.md OUTPUT.pdf\n"},
      {{missingInput.string(), (dir_ / "out.pdf").string()},
       1,
       "tolk-help-pdf: " + missingInput.string() + ": Cannot Open File\n"},
      {{dir_.path().string(), (dir_ / "out.pdf").string()},
       1,
       "tolk-help-pdf: " + dir_.path().string() + ": Cannot Open File\n"},
      {{input.string(), missingFolder.string()},
       1,
       "tolk-help-pdf: " + missingFolder.string() + ": Cannot Open File\n"},
      {{input.string(), blocked.string()},
       1,
       "tolk-help-pdf: " + blocked.string() + ": Cannot Open File\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.message;
    EXPECT_EQ(err_.str(), c.message);
  }
  // Failures before or during creation must leave the old file, create no new files, and make no
  // folders.
  EXPECT_EQ(test_support::readText(blocked), "the previous guide");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.pdf"));
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

}  // namespace
}  // namespace tolk
