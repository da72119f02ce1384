#pragma once
// A platform service beside Env (the sound, the terminal's keys, the
// console's lock keys): one real instance for the process, which a test can
// replace for a scope, as ScopedEnv replaces the Env.
namespace kt {

// The real instance; each service's platform file defines it.
template <class Service>
Service& realService();

template <class Service>
Service*& serviceReplacement() {
  static Service* replacement = nullptr;
  return replacement;
}

template <class Service>
Service& service() {
  Service* replacement = serviceReplacement<Service>();
  return replacement != nullptr ? *replacement : realService<Service>();
}

template <class Service>
class ScopedService {
 public:
  explicit ScopedService(Service& replacement) : previous_(serviceReplacement<Service>()) {
    serviceReplacement<Service>() = &replacement;
  }
  ~ScopedService() { serviceReplacement<Service>() = previous_; }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Service* previous_;
};

}  // namespace kt
