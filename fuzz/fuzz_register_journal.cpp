// libFuzzer harness: the register journal parser must keep its round trip on any input.
#include "fuzz/checks/round_trip.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const QString failure =
        roundtrip::check(roundtrip::Parser::Journal,
                         QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "round trip broken: %s\n", failure.toUtf8().constData());
        std::abort();
    }
    return 0;
}
