#pragma once

#include <QtGlobal>

namespace Zelvat {

// The answer of a dialog. The message panel gives only OK, Yes and No.
enum class DialogResult : qint32 {
    None = 0,
    OK = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
};

}  // namespace Zelvat
