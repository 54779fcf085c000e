// Every Amazon reader over one page: the auction form, sign-in, submit, edit and cancel answers,
// and the glance and bid-history pages.
#include "fuzz/fuzz_input.h"
#include "sites/amazon/amazon_page_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vendelo::amazon;
    const QString page = pageFrom(data, size);
    (void)readExchangeIds(page);
    (void)isSignedIn(page);
    (void)readPlacedAuction(page);
    (void)readUserToken(page);
    (void)asksForCancelReason(page);
    (void)confirmsCancellation(page);
    for (const bool dutch : {false, true})
        (void)readAuctionStatus(page, dutch);
    return 0;
}
