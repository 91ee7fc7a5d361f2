#include "report/file_name.hpp"

#include <locale.h>
#include <wctype.h>

#include <string>

#include "reader/typed_text.hpp"
#include "support/shown_text.hpp"
#include "support/utf8.hpp"

namespace quarnelle {

namespace {

// The C library's UTF-8 locale knows the upper case of every letter; a
// machine without it gets the ASCII letters upper-cased. Loading it reads
// files, which a name of ASCII letters does not need: it is loaded for the
// first letter beyond them.
locale_t Utf8Locale() {
  // Loaded once, on the first call, and kept; a null result is kept too, so a failed load is not
  // tried again.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return utf8;
}

}  // namespace

std::string UpperLastComponent(std::string_view text) {
  const size_t slash = text.rfind('/');
  // Without a slash the whole text is the last part; in "blatt3/a" it begins at 7.
  const size_t last = slash == std::string_view::npos ? 0 : slash + 1;
  std::string name(text.substr(0, last));
  for (size_t at = last; at < text.size();) {
    const utf8::Decoded c = utf8::Decode(text, at);
    if (c.length == 0) {  // no UTF-8: the byte stays
      name += text[at++];
      continue;
    }
    char32_t upper = c.code;
    if (c.code >= 'a' && c.code <= 'z') {
      upper = c.code - 'a' + 'A';
    } else if (c.code > 0x7F && Utf8Locale() != nullptr) {
      // Maps one character to one, so a letter whose upper case is two letters cannot grow here.
      upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c.code), Utf8Locale()));
    }
    utf8::Append(name, upper);
    at += c.length;
  }
  return name;
}

std::string ReportFileName(std::string_view text) {
  std::string name = UpperLastComponent(text);
  // Tested after the upper-casing, so "a.tex" becomes "A.TEX" and gets no second ending.
  if (!EndsInTex(name)) name += kTexExtension;
  return name;
}

namespace {

Refusal NameRefusal(std::string explanation) {
  return Refusal{Refusal::Box::OutputName, 0, 0, std::move(explanation)};
}

// The characters that a message writes as their codes (support/shown_text):
// a control character, which can end the name the system sees or drive a
// terminal, and an invisible format character, which makes the name show
// as another: ABC, U+202E and TXT.EXE.TEX show as ABCXET.EXE.TXT.
std::optional<Refusal> ShownAsCodeRefusal(std::string_view text) {
  size_t character = 1;
  for (size_t at = 0; at < text.size(); ++character) {
    const utf8::Decoded c = utf8::Decode(text, at);
    at += c.length == 0 ? 1 : c.length;
    if (c.length == 0 || !ShownAsCode(c.code)) continue;
    const bool control = IsControlCharacter(c.code);
    return NameRefusal("Der Name der Ausgabedatei enthält an Zeichen " + std::to_string(character) +
                       (control ? " das Steuerzeichen " : " das unsichtbare Formatzeichen ") +
                       CodeText(c.code) +
                       (control ? ", das in keinem Dateinamen stehen darf."
                                : ", das den Namen anders zeigt, als er ist.") +
                       " Bitte entfernen Sie es.");
  }
  return std::nullopt;
}

constexpr std::string_view kBytesCounted =
    " (ein Umlaut zählt zwei, die Endung .TEX zählt mit). Bitte kürzen Sie ihn.";

std::optional<Refusal> LengthRefusal(std::string_view text) {
  const std::string name = ReportFileName(text);
  if (name.size() > kMostNameBytes) {
    return NameRefusal("Der Name der Ausgabedatei " + Quoted(name, Cut::KeepEnd) + " ist " +
                       std::to_string(name.size()) + " Bytes lang; ein Pfad hat höchstens " +
                       std::to_string(kMostNameBytes) + " Bytes" + std::string(kBytesCounted));
  }
  // Walks the parts between slashes. For "blatt3/A.TEX" start is 0, then 7, then 13, which is past
  // the size of 12 and ends the loop. An empty part, as in "a//b", passes.
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view part = std::string_view(name).substr(start, end - start);
    if (part.size() > kMostPartBytes) {
      return NameRefusal("Der Teil " + Quoted(part) + " des Namens der Ausgabedatei ist " +
                         std::to_string(part.size()) +
                         " Bytes lang; ein Datei- oder Ordnername hat höchstens " +
                         std::to_string(kMostPartBytes) + " Bytes" + std::string(kBytesCounted));
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Refusal> OutputNameRefusal(std::string_view text) {
  const size_t slash = text.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
  if (OnlyBlanks(text)) {
    return NameRefusal(
        "Der Name der Ausgabedatei fehlt. Bitte geben Sie einen Namen ein, z. B. AUSGABE.");
  }
  if (OnlyBlanks(last)) {
    return NameRefusal(Quoted(text, Cut::KeepEnd) +
                       " nennt einen Ordner, aber keine Datei. Bitte ergänzen Sie den Namen "
                       "der Ausgabedatei, z. B. " +
                       Shown(std::string(text.substr(0, slash + 1)) + "AUSGABE", Cut::KeepEnd) +
                       ".");
  }
  if (auto refusal = ShownAsCodeRefusal(text)) return refusal;
  return LengthRefusal(text);
}

// The size is compared first because the subtraction would wrap around for a shorter name and
// substr would throw.
bool EndsInTex(std::string_view name) {
  return name.size() >= kTexExtension.size() &&
         name.substr(name.size() - kTexExtension.size()) == kTexExtension;
}

}  // namespace quarnelle
