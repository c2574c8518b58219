#pragma once
// A process-wide service kept by the registry (Managers). Header only, so
// that services living in other libraries (the tween tickers) can implement
// it without a link cycle.

namespace Assets::Scripts::Managers {

class IManager {
 public:
  virtual ~IManager() = default;
  // Once, after every service has been constructed, in registration order.
  virtual void Init() = 0;
  // Once per rendered frame (from the Managers behaviour's OnFrame).
  virtual void FixedUpdate() = 0;
  // On pause and again on resume.
  virtual void ApplicationPause() = 0;
  virtual void ApplicationQuit() = 0;
};

}  // namespace Assets::Scripts::Managers
