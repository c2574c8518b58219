#pragma once
// The bare class name of a service type ("MobileAdsAdvertisementManager",
// without its namespace), for the registry's log lines and lookup errors.

#include <string>
#include <typeinfo>

namespace Assets::Scripts::Managers {

// From a mangled type name as typeid reports it.
std::string BareTypeName(const std::type_info& type);

template <class T>
std::string BareTypeName() {
  return BareTypeName(typeid(T));
}

}  // namespace Assets::Scripts::Managers
