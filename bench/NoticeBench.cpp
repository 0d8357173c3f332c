// One block notice posted by the library, against a floor that does a whole notice's
// unavoidable work the cheapest way, and the host's AddLocalMsg:MsgWrap: alone.
//
// Both store into the live message store, which is emptied (untimed) every kBatch notices
// so memory stays flat; the autorelease pool is drained and renewed at the same points,
// inside the timing, as the host's entry point would for every batch.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "Velmute/core/NoticeText.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "Velmute/sync/TimeText.hpp"
#include "host/CMessageWrap.hpp"
#include "host/MessageTypes.hpp"
#include "host/Services.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_host.h"

namespace bench {
namespace {

constexpr int kBatch = 1024;
constexpr std::uint32_t kTime = 1735658100;
constexpr const char* kGroup = "2000001@chatroom";
constexpr const char* kMember = "wxid_blockedmember3";
constexpr const char* kNick = "张三 <b>";

template <class Post>
void runNotices(benchmark::State& state, Post&& post) {
  resetMessageStore();
  auto pool = std::make_unique<objc::AutoreleasePool>();
  int posted = 0;
  for (auto _ : state) {
    post();
    if (++posted == kBatch) {
      posted = 0;
      pool.reset();
      pool = std::make_unique<objc::AutoreleasePool>();
      state.PauseTiming();
      resetMessageStore();
      state.ResumeTiming();
    }
  }
  pool.reset();
  resetMessageStore();
}

// The floor: what every notice must do, each step the cheapest way. The host is asked for
// its live contact and message stores (it replaces them when the user changes accounts), the
// member's contact record is found and its nickname read, the message's time and type read,
// the time text made by a formatter set up once (and reused while the second is the same),
// the notice text made, and the record made, its fields set and posted. Left out is all
// the library must also do: following the device's time zone, locale and calendar, checking
// the host's classes answer what it sends, falling back on the push name.
class NoticeFloor {
 public:
  NoticeFloor()
      : formatter_(objc::StrongRef::adopt(objc::send<id>(
            objc::send<id>(objc::cls<"NSDateFormatter">(), objc::sel<"alloc">()), objc::sel<"init">()))) {
    objc::send(formatter_.get(), objc::sel<"setDateFormat:">(), objc::str<"yyyy-MM-dd hh:mm:ss">());
  }

  void post(host::CMessageWrap dropped, std::string_view group, std::string_view member) {
    const host::CContactMgr contacts{host::liveService(host::CContactMgr::klass())};
    const host::CMessageMgr messages{host::liveService(host::CMessageMgr::klass())};
    const std::string_view nick =
        objc::utf8Into(contacts.getContactForSearchByName(objc::makeString(member)).m_nsNickName(), nick_)
            .value_or(std::string_view{});
    const std::uint32_t time = dropped.m_uiCreateTime();
    if (!hasTimeText_ || time != timeTextOf_) {
      id date = objc::send<id>(objc::cls<"NSDate">(), objc::sel<"dateWithTimeIntervalSince1970:">(),
                               static_cast<double>(time));
      timeText_ = objc::utf8Copy(objc::send<id>(formatter_.get(), objc::sel<"stringFromDate:">(), date));
      timeTextOf_ = time;
      hasTimeText_ = true;
    }
    const std::string text = velmute::noticeText(
        {member, nick,
         velmute::typeLabel(dropped.m_uiMessageType() == host::kMessageTypeText ? velmute::MessageKind::kText
                                                                                : velmute::MessageKind::kUnknown),
         timeText_});
    id chat = objc::makeString(group);
    const objc::StrongRef notice =
        host::CMessageWrap::makeNotice(host::CMessageWrap::klass(), chat, time, objc::makeString(text));
    objc::send(messages.raw, objc::sel<"AddLocalMsg:MsgWrap:">(), chat, notice.get());
  }

 private:
  objc::StrongRef formatter_;
  std::string nick_;
  bool hasTimeText_ = false;
  std::uint32_t timeTextOf_ = 0;
  std::string timeText_;
};

// A dropped message of kMember in kGroup, whose contact record has the nickname kNick.
objc::StrongRef droppedMessage() {
  id contacts = static_cast<id>(sim_host_service("CContactMgr"));
  objc::send(contacts, objc::sel<"sim_addContact:nickName:">(), objc::makeString(kMember), objc::makeString(kNick));
  return objc::StrongRef::retain(objc::send<id>(
      objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(), objc::makeString(kGroup),
      objc::makeString(std::string(kMember) + ":\nbuy now"), host::kMessageTypeText, kTime));
}

// Posts one notice for `dropped` by post(dropped), each a second later than the one before
// when `newSecond`, so no time text can be reused.
template <class Post>
void runNoticesOf(benchmark::State& state, id dropped, bool newSecond, Post&& post) {
  if (!newSecond) {
    runNotices(state, [&] { post(dropped); });
    return;
  }
  std::uint32_t time = kTime;
  runNotices(state, [&] {
    host::CMessageWrap{dropped}.setM_uiCreateTime(++time);
    post(dropped);
  });
}

void noticeByLibrary(benchmark::State& state) {
  const objc::AutoreleasePool setup;
  const velmute::BlockingSettings settings = settingsFor(listsOf(10), true);
  const objc::StrongRef dropped = droppedMessage();
  runNoticesOf(state, dropped.get(), state.range(0) != 0,
               [&](id m) { velmute::postBlockNotice({m}, kGroup, kMember, settings); });
}

void noticeFloor(benchmark::State& state) {
  const objc::AutoreleasePool setup;
  const objc::StrongRef dropped = droppedMessage();
  NoticeFloor floor;
  runNoticesOf(state, dropped.get(), state.range(0) != 0, [&](id m) { floor.post({m}, kGroup, kMember); });
}

void noticeByHost(benchmark::State& state) {
  const objc::AutoreleasePool setup;
  const std::string text =
      velmute::noticeText({kMember, kNick, velmute::typeLabel(velmute::MessageKind::kText), velmute::timeText(kTime)});
  const objc::StrongRef chat = objc::StrongRef::retain(objc::makeString(kGroup));
  const objc::StrongRef notice =
      host::CMessageWrap::makeNotice(host::CMessageWrap::klass(), chat.get(), kTime, objc::makeString(text));
  id store = messageStore();
  runNotices(state, [&] { objc::send(store, objc::sel<"AddLocalMsg:MsgWrap:">(), chat.get(), notice.get()); });
}

}  // namespace

void registerNoticeBenchmarks() {
  benchmark::RegisterBenchmark(kNoticeLibrary, &noticeByLibrary)->Arg(0);
  benchmark::RegisterBenchmark(kNoticeLibraryNewSecond, &noticeByLibrary)->Arg(1);
  benchmark::RegisterBenchmark(kNoticeFloor, &noticeFloor)->Arg(0);
  benchmark::RegisterBenchmark(kNoticeFloorNewSecond, &noticeFloor)->Arg(1);
  benchmark::RegisterBenchmark(kNoticeHost, &noticeByHost);
}

}  // namespace bench
