#include "sandbox/site_pages.h"

#include "sandbox/category_pages.h"
#include "sandbox/sandbox.h"
#include "sandbox/sign_in_pages.h"

namespace vendelo::sandbox {

void installSitePages(Sandbox& sandbox)
{
    sandbox.install(std::make_unique<SignInPages>());
    sandbox.install(std::make_unique<CategoryPages>());
}

}  // namespace vendelo::sandbox
