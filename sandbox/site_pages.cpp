#include "sandbox/site_pages.h"

#include "sandbox/amazon_pages.h"
#include "sandbox/ebay_pages.h"
#include "sandbox/sandbox.h"
#include "sandbox/shoporium_pages.h"
#include "sandbox/sign_in_pages.h"
#include "sandbox/uauction_pages.h"
#include "sandbox/status_pages.h"

namespace vendelo::sandbox {

void installSitePages(Sandbox& sandbox)
{
    sandbox.install(std::make_unique<SignInPages>());
    sandbox.install(std::make_unique<UAuctionPages>());
    sandbox.install(std::make_unique<ShoporiumPages>());
    sandbox.install(std::make_unique<EbayPages>());
    sandbox.install(std::make_unique<AmazonPages>());
    sandbox.install(std::make_unique<StatusPages>());
}

}  // namespace vendelo::sandbox
