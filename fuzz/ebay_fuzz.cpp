// Every eBay reader over one page: the relist key, the verify decoding and its confirmation form,
// the closing time, the item page (one item and Dutch) and the Dutch bid page.
#include "fuzz/fuzz_input.h"
#include "sites/ebay/ebay_readers.h"
#include "sites/ebay/ebay_status_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vendelo::ebay;
    const QString page = pageFrom(data, size);
    (void)readOldKey(page);
    const QString decoded = decodeVerifyPage(page);
    (void)collectConfirmationForm(decoded);
    (void)collectConfirmationForm(page);
    (void)readClosingTime(page);
    for (const bool dutch : {false, true})
        (void)readItemPage(page, kFuzzServicesHost, dutch);
    (void)readDutchBidPage(page, kFuzzServicesHost);
    return 0;
}
