// The four category page readers and the category number reading over one page.
#include "categories/category_pages.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vendelo::categories;
    const QString page = pageFrom(data, size);
    (void)readCategoryNumber(page);
    (void)readEbayCategoryPage(page);
    (void)readAmazonCategoryPage(page);
    (void)readUAuctionCategoryPage(page);
    (void)readShoporiumCategoryPage(page);
    return 0;
}
