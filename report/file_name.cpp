#include "report/file_name.hpp"

#include "report/formula_reader.hpp"

namespace quarnelle {

std::string UpperLastComponent(std::string_view text) {
  std::string name(text);
  const size_t slash = name.rfind('/');
  for (size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i) {
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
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
