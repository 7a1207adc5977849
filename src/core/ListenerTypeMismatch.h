#pragma once

#include <stdexcept>

namespace Zelvat {

// Raised to whoever adds or removes a listener whose type differs from the listeners the event already has.
class ListenerTypeMismatch : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Zelvat
