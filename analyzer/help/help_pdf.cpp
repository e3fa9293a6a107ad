#include "analyzer/help/help_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <ostream>

#include "analyzer/base/atomic_file_writer.h"

namespace tolk {
namespace {

constexpr int kResolutionDpi = 300;
constexpr int kBodyPointSize = 11;
constexpr int kCodePointSize = 10;
constexpr int kCodeBlockPointSize = 9;

// Code in the text and command examples in a smaller fixed-pitch font than
// Qt's default for them, so an 80-column example fits the width of the page.
void setCodeFontSize(QTextDocument& document) {
  const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment piece = fragment.fragment();
      const QTextCharFormat format = piece.charFormat();
      if (!format.fontFixedPitch() && format.fontFamilies().toStringList().value(0) != fixedFamily)
        continue;
      QTextCursor cursor(&document);
      cursor.setPosition(piece.position());
      cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
      QTextCharFormat smaller;
      smaller.setFontPointSize(block.blockFormat().nonBreakableLines() ? kCodeBlockPointSize
                                                                       : kCodePointSize);
      cursor.mergeCharFormat(smaller);
    }
  }
}

// The document's XMP metadata without the creation date and random document
// identifier that Qt would put there.
QByteArray xmpMetadata(const QString& title) {
  const QByteArray escapedTitle = title.toHtmlEscaped().toUtf8();
  return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
         "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
         "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
         "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
         "xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
         "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" +
         escapedTitle +
         "</rdf:li></rdf:Alt></dc:title>\n"
         "<xmp:CreatorTool>tolk-help-pdf</xmp:CreatorTool>\n"
         "</rdf:Description>\n"
         "</rdf:RDF>\n"
         "</x:xmpmeta>\n"
         "<?xpacket end='w'?>";
}

// Qt dates every document it writes. The date is blanked with as many spaces
// (white space between the entries of the information dictionary), so every
// offset in the file stays where it was.
void blankCreationDate(QByteArray& pdf) {
  static const QRegularExpression creationDate(QStringLiteral("/CreationDate \\([^)]*\\)"));
  const auto match = creationDate.match(QString::fromLatin1(pdf));
  if (match.hasMatch())
    pdf.replace(match.capturedStart(), match.capturedLength(),
                QByteArray(match.capturedLength(), ' '));
}

}  // namespace

QString firstHeading(const QString& markdown) {
  static const QRegularExpression heading(QStringLiteral("^#[ \\t]+(.+?)[ \\t#]*$"),
                                          QRegularExpression::MultilineOption);
  const auto match = heading.match(markdown);
  return match.hasMatch() ? match.captured(1) : QString();
}

QByteArray renderHelpPdf(const QString& markdown, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("tolk-help-pdf"));
    writer.setDocumentXmpMetadata(xmpMetadata(title));
    writer.setResolution(kResolutionDpi);
    // No margins of the writer's own: the document keeps 2 cm on every side
    // and puts the page numbers at the foot.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), kBodyPointSize));
    document.setMarkdown(markdown);
    setCodeFontSize(document);
    document.print(&writer);
  }
  blankCreationDate(bytes);
  return bytes;
}

std::optional<Error> writeHelpPdf(const QString& markdown, const std::filesystem::path& output) {
  const QByteArray pdf = renderHelpPdf(markdown, firstHeading(markdown));

  auto writer = AtomicFileWriter::create(output);
  if (!writer.ok()) return writer.error();
  writer.value().write(std::string_view(pdf.constData(), std::size_t(pdf.size())));
  return writer.value().finish();
}

int runHelpPdfTool(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 2) {
    err << "Usage: tolk-help-pdf INPUT.md OUTPUT.pdf\n";
    return 2;
  }
  const std::filesystem::path input = args[0];
  const std::filesystem::path output = args[1];
  QFile file(QString::fromStdString(input.string()));
  if (!std::filesystem::is_regular_file(input) || !file.open(QIODevice::ReadOnly)) {
    err << "tolk-help-pdf: " << input.string() << ": " << file_messages::kCannotOpenFile << '\n';
    return 1;
  }
  if (const auto error = writeHelpPdf(QString::fromUtf8(file.readAll()), output)) {
    err << "tolk-help-pdf: " << output.string() << ": " << error->message << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tolk
