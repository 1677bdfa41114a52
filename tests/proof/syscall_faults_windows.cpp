// On Windows the program's file calls go to Windows itself: nothing stands in for them, and
// the tests that need injected faults skip (syscall_faults::available()).
#include "tests/proof/syscall_faults.h"

namespace syscall_faults {
bool available() {
    return false;
}
void arm(const Plan&) {}
void disarm() {}
int operationsSeen() {
    return 0;
}
bool faultHit() {
    return false;
}
const char* failedOperationName() {
    return "";
}
bool unsyncedDataPutInPlace() {
    return false;
}
bool renameNotSyncedInFolder() {
    return false;
}
void failReadsOf(const QByteArray&) {}
} // namespace syscall_faults
