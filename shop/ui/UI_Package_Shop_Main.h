#pragma once
// The event shop screen's refresh, which the stage screen calls once the screen is made. The
// shop's screens derive from this and fill it; on its own it redraws nothing.

#include <string>

#include "core/CacheObject.h"

class UI_Package_Shop_Main : public CacheObject {
 public:
  virtual void Refresh() {}
  // Shows the package of the key; the package screens fill it.
  virtual void SelectPackage(const std::string& strPackageKey) { (void)strPackageKey; }
};
