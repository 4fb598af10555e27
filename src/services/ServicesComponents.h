// Registers the advertising layer's and host hooks' component classes (ad buttons, chest
// panel, service hooks, the home page overlay) so that scene data can name them.
#pragma once

namespace duskhouse {

void RegisterServicesComponents();

}  // namespace duskhouse
