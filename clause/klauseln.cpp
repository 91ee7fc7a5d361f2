/*
 * Holds the throw for Fill's limit outside the template, compiled once.
 */
#include "clause/klauseln.hpp"

#include <stdexcept>

namespace quarnelle {

void Klauseln::TooManyClauses() {
  throw std::length_error("Klauseln: too many clauses");
}

}  // namespace quarnelle
