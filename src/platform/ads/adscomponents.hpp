#pragma once
namespace ef {
/// Registers this folder's component types with the script factory.
void RegisterAdsComponents();
}  // namespace ef
