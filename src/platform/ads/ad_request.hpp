#pragma once
// A request for an advert, naming the test devices of the build.

#include <string>
#include <utility>
#include <vector>

namespace platform {

class AdRequest {
 public:
  class Builder {
   public:
    Builder& AddTestDevice(std::string id) {
      devices_.push_back(std::move(id));
      return *this;
    }
    AdRequest Build() const { return AdRequest(devices_); }

   private:
    std::vector<std::string> devices_;
  };

  AdRequest() = default;
  const std::vector<std::string>& TestDevices() const { return devices_; }

 private:
  explicit AdRequest(std::vector<std::string> devices) : devices_(std::move(devices)) {}
  std::vector<std::string> devices_;
};

}  // namespace platform
