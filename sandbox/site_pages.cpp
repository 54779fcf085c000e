#include "sandbox/site_pages.h"

#include "sandbox/amazon_pages.h"
#include "sandbox/category_pages.h"
#include "sandbox/ebay_pages.h"
#include "sandbox/sandbox.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox/sign_in_pages.h"
#include "sandbox/status_pages.h"
#include "sandbox/uauction_pages.h"

namespace vendelo::sandbox {

void installSitePages(Sandbox& sandbox)
{
    sandbox.install(std::make_unique<SignInPages>());
    // Ahead of the sites' own pages: these answer only for the items a test or a person gave
    // them and for the category pages, and pass every other request on.
    sandbox.install(std::make_unique<StatusPages>());
    sandbox.install(std::make_unique<CategoryPages>());
    sandbox.install(std::make_unique<UAuctionPages>());
    sandbox.install(std::make_unique<ShoporiumPages>());
    sandbox.install(std::make_unique<EbayPages>());
    sandbox.install(std::make_unique<AmazonPages>());
}

}  // namespace vendelo::sandbox
