/*
 * Splits text into whitespace-separated tokens, each tagged with its line, and turns tokens into
 * numbers. TextTokens walks a single position through the text, and every method that passes a
 * line end adds one to the line count. parseNumber and parseWholeNumber throw FormatError naming
 * the token's line, while parseTypedNumber reports failure as an empty optional.
 */
#include "editor/model/text_tokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "editor/model/errors.h"

namespace fseq {

namespace {

// Every byte up to and including the space separates, control bytes included; because of the
// unsigned cast, bytes above 127 do not separate.
bool isSeparator(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

[[noreturn]] void throwAt(const TextToken& token, std::string_view problem) {
  throw FormatError("line " + std::to_string(token.line) + ": \"" + std::string(token.text) +
                    "\" " + std::string(problem));
}

// from_chars takes no leading '+', which number readers usually accept.
std::string_view withoutPlus(std::string_view text) {
  // A lone "+" is left as it is, so it still fails to parse.
  return (text.size() > 1 && text[0] == '+') ? text.substr(1) : text;
}

}  // namespace

bool TextTokens::atEnd() {
  skipSeparators();
  return pos_ >= text_.size();
}

// When only separators are left, the token comes back empty.
TextToken TextTokens::next() {
  skipSeparators();
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !isSeparator(text_[pos_])) ++pos_;
  return {text_.substr(start, pos_ - start), line_};
}

void TextTokens::skipRestOfLine() {
  while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  // On a last line with no line end, the position stops at the end and the line count stays the
  // same.
  if (pos_ < text_.size()) {
    ++pos_;
    ++line_;
  }
}

void TextTokens::skipLines(int count) {
  for (int i = 0; i < count; ++i) skipRestOfLine();
}

void TextTokens::skipSeparators() {
  while (pos_ < text_.size() && isSeparator(text_[pos_])) {
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
}

double parseNumber(const TextToken& token) {
  const std::string_view digits = withoutPlus(token.text);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Leftover characters ("1.5x"), overflow such as "1e999", and "inf" or "nan" all fail here.
  if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
    throwAt(token, "is not a number");
  }
  return value;
}

std::optional<double> parseTypedNumber(std::string_view text) {
  while (!text.empty() && isSeparator(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSeparator(text.back())) text.remove_suffix(1);
  std::string digits(withoutPlus(text));
  // A comma is read as the decimal point only when it is the single comma and there is no point,
  // so "1,000,000" and "1.000,5" stay unparsable.
  if (std::count(digits.begin(), digits.end(), ',') == 1 && digits.find('.') == std::string::npos) {
    digits[digits.find(',')] = '.';
  }
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::int32_t parseWholeNumber(const TextToken& token) {
  const std::string_view digits = withoutPlus(token.text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Out of range is reported on its own; "1.5" stops at the point and then fails the end check.
  if (error == std::errc::result_out_of_range) throwAt(token, "is out of range");
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    throwAt(token, "is not a whole number");
  }
  return value;
}

}  // namespace fseq
