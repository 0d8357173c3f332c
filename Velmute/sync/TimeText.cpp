#include "Velmute/sync/TimeText.hpp"

#include <mutex>

#include "Velmute/core/Immortal.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// Date formatters are costly to make and not safe to share unguarded, so one lives for the
// process behind a lock. It is handed the current time zone and locale whenever they differ
// from what it was last given, and the current calendar whenever the locale does: the
// device's calendar is its locale's (the user's choice of calendar is part of the current
// locale), and asking for it makes a new calendar every time.
class SharedDateFormatter {
 public:
  std::string format(double secondsSince1970) {
    const std::lock_guard lock(mutex_);
    if (!formatter_) {
      formatter_ = objc::StrongRef::adopt(
          objc::send<id>(objc::send<id>(objc::cls<"NSDateFormatter">(), objc::sel<"alloc">()), objc::sel<"init">()));
      objc::send(formatter_.get(), objc::sel<"setDateFormat:">(), objc::str<"yyyy-MM-dd hh:mm:ss">());
    }
    bool changed = follow(timeZone_, objc::send<id>(objc::cls<"NSTimeZone">(), objc::sel<"defaultTimeZone">()),
                          objc::sel<"setTimeZone:">());
    const bool localeChanged = follow(locale_, objc::send<id>(objc::cls<"NSLocale">(), objc::sel<"currentLocale">()),
                                      objc::sel<"setLocale:">());
    if (localeChanged || !calendar_) {
      changed = follow(calendar_, objc::send<id>(objc::cls<"NSCalendar">(), objc::sel<"currentCalendar">()),
                       objc::sel<"setCalendar:">()) ||
                changed;
    }
    changed = changed || localeChanged;
    // The notices of one batch mostly share their second.
    if (!changed && hasLast_ && lastSeconds_ == secondsSince1970) {
      return lastText_;
    }
    id date = objc::send<id>(objc::cls<"NSDate">(), objc::sel<"dateWithTimeIntervalSince1970:">(), secondsSince1970);
    lastText_ = objc::utf8Copy(objc::send<id>(formatter_.get(), objc::sel<"stringFromDate:">(), date));
    lastSeconds_ = secondsSince1970;
    hasLast_ = true;
    return lastText_;
  }

 private:
  // Hands `current` to the formatter when it differs from what it was last given; says
  // whether it did.
  bool follow(objc::StrongRef& given, id current, SEL setter) {
    if (current == nullptr || objc::isEqual(current, given.get())) {
      return false;
    }
    given = objc::StrongRef::retain(current);
    objc::send(formatter_.get(), setter, current);
    return true;
  }

  std::mutex mutex_;
  objc::StrongRef formatter_;
  objc::StrongRef timeZone_;
  objc::StrongRef locale_;
  objc::StrongRef calendar_;
  bool hasLast_ = false;
  double lastSeconds_ = 0;
  std::string lastText_;
};

}  // namespace

std::string timeText(std::uint32_t secondsSince1970) {
  static Immortal<SharedDateFormatter> formatter;
  const objc::AutoreleasePool pool;
  return formatter->format(static_cast<double>(secondsSince1970));
}

}  // namespace velmute
