#pragma once

namespace vendelo::sandbox {

class Sandbox;

// Installs every site's imitation into a new sandbox. Each site adds its line here.
void installSitePages(Sandbox& sandbox);

}  // namespace vendelo::sandbox
