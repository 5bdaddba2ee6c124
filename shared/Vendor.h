#pragma once

namespace Vendor
{
// The vendor's web site: setup downloads and the help pages.
inline constexpr const char* webAddress = "https://www.brevix.example.com";
inline constexpr const char* version = BREVIX_VERSION;
} // namespace Vendor
