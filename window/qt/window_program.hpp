// The window program once Qt's application object exists: its name for the
// desktop, Qt's own texts in German, what a signal removes, the window and
// Form1 on it, the start-up acknowledgement and then the event loop. The
// program's main (app/quarnelle.cpp) runs it, and so does the benchmark
// that times the first paint (bench/first_paint.cpp).
#pragma once

class QApplication;

namespace quarnelle {

// Returns the event loop's exit status, when the program does not end
// itself before (Form1 ends it, without returning).
int RunWindowProgram(QApplication& application);

}  // namespace quarnelle
