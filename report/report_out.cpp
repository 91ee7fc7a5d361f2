/*
 * Sizes each report line in full before opening room in the report file's buffer, so room is made
 * once and the text is copied straight in.
 */
#include "report/report_out.hpp"

#include "report/report_file_number.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

void PutReportLine(std::initializer_list<std::string_view> pieces) {
  // Starts at 2 for the closing CR LF.
  size_t room = 2;
  for (const std::string_view piece : pieces) room += piece.size();
  TextBuffer& out = STD::RecordBuffer(kReportFile);
  TextBuffer::Piece line = out.Open(room);
  for (const std::string_view piece : pieces) line.Put(piece);
  line.Put("\r\n");
  out.Close(line);
}

void PutReportLine(std::string_view text) {
  TextBuffer& out = STD::RecordBuffer(kReportFile);
  TextBuffer::Piece line = out.Open(text.size() + 2);
  line.Put(text);
  line.Put("\r\n");
  out.Close(line);
}

}  // namespace quarnelle
