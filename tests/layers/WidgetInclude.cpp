// Compiled against each library below the windows, this must fail: none of
// them has Qt Widgets' headers.
#include <QWidget>
