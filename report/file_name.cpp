#include "report/file_name.hpp"

#include <locale.h>
#include <wctype.h>

#include "report/formula_reader.hpp"
#include "support/utf8.hpp"

namespace quarnelle {

namespace {

// The C library's UTF-8 locale knows the upper case of every letter; a
// machine without it gets the ASCII letters upper-cased. Loading it reads
// files, which a name of ASCII letters does not need: it is loaded for the
// first letter beyond them.
locale_t Utf8Locale() {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return utf8;
}

}  // namespace

std::string UpperLastComponent(std::string_view text) {
  const size_t slash = text.rfind('/');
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
      upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c.code), Utf8Locale()));
    }
    utf8::Append(name, upper);
    at += c.length;
  }
  return name;
}

std::optional<Refusal> OutputNameRefusal(std::string_view text) {
  const size_t slash = text.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? text : text.substr(slash + 1);
  if (!OnlyBlanks(last)) return std::nullopt;
  Refusal refusal;
  refusal.box = Refusal::Box::OutputName;
  if (OnlyBlanks(text)) {
    refusal.explanation =
        "Der Name der Ausgabedatei fehlt. Bitte geben Sie einen Namen ein, z. B. AUSGABE.";
  } else {
    refusal.explanation = "„" + std::string(text) +
                          "“ nennt einen Ordner, aber keine Datei. Bitte ergänzen Sie den Namen "
                          "der Ausgabedatei, z. B. " +
                          std::string(text.substr(0, slash + 1)) + "AUSGABE.";
  }
  return refusal;
}

bool EndsInTex(std::string_view name) {
  return name.size() >= kTexExtension.size() &&
         name.substr(name.size() - kTexExtension.size()) == kTexExtension;
}

}  // namespace quarnelle
