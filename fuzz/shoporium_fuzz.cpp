// The Shoporium answers: the add answer's item number and the removal confirmation.
#include "fuzz/fuzz_input.h"
#include "sites/shoporium/shoporium_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vendelo::shoporium;
    const QString page = pageFrom(data, size);
    (void)readItemNumber(page);
    (void)itemRemoved(page);
    return 0;
}
