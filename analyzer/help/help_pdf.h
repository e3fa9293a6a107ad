#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/base/error.h"

namespace tolk {

// Lays out a Markdown help document on A4 pages and returns the PDF's bytes.
// The title goes into the document's information; the creation date is
// fixed, so the same text always gives the same file.
QByteArray renderHelpPdf(const QString& markdown, const QString& title);

// The text of the document's first top-level heading ("# Title"), or an empty
// string when it has none.
QString firstHeading(const QString& markdown);

// Writes the PDF of a Markdown document, titled after its first heading,
// through a temporary file renamed over `output`, so a failure leaves an
// existing file as it was.
std::optional<Error> writeHelpPdf(const QString& markdown, const std::filesystem::path& output);

// The help PDF tool: `tolk-help-pdf INPUT.md OUTPUT.pdf`. Returns the exit
// status: 0 written, 1 a file could not be read or written (one line on
// `err`), 2 wrong usage. Needs a QGuiApplication for the fonts.
int runHelpPdfTool(const std::vector<std::string>& args, std::ostream& err);

}  // namespace tolk
