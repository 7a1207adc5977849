/*
 * Creates the shared StoreNotifier on the first Instance call, then reuses it.
 */
#include "platform/store/StoreNotifier.h"

namespace Zelvat {

StoreNotifier* StoreNotifier::Instance() {
    static StoreNotifier notifier;
    return &notifier;
}

}  // namespace Zelvat
