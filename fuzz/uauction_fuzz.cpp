// Every uAuction reader over one page: the listing and acceptance answers, the end confirmation,
// the item page and the Dutch bid page.
#include "fuzz/fuzz_input.h"
#include "sites/uauction/uauction_answers.h"
#include "sites/uauction/uauction_status_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vendelo::uauction;
    const QString page = pageFrom(data, size);
    (void)readListingPreview(page);
    (void)readItemNumber(page);
    (void)auctionEnded(page);
    (void)readItemPage(page);
    (void)readBidPage(page);
    return 0;
}
