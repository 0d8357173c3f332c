// One block notice posted by the library, against the host's own AddLocalMsg:MsgWrap: with
// a notice record made beforehand.
//
// Both store into the live message store, which is emptied (untimed) every kBatch notices
// so memory stays flat; the autorelease pool is drained and renewed at the same points,
// inside the timing, as the host's entry point would for every batch.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "Velmute/core/NoticeText.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "Velmute/sync/TimeText.hpp"
#include "host/CMessageWrap.hpp"
#include "host/MessageTypes.hpp"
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

void noticeByLibrary(benchmark::State& state) {
  const objc::AutoreleasePool setup;
  id contacts = static_cast<id>(sim_host_service("CContactMgr"));
  objc::send(contacts, objc::sel<"sim_addContact:nickName:">(), objc::makeString(kMember), objc::makeString(kNick));
  velmute::BlockingSettings settings = settingsFor(listsOf(10), true);
  const objc::StrongRef dropped = objc::StrongRef::retain(objc::send<id>(
      objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(), objc::makeString(kGroup),
      objc::makeString(std::string(kMember) + ":\nbuy now"), host::kMessageTypeText, kTime));
  if (state.range(0) == 0) {
    runNotices(state, [&] { velmute::postBlockNotice({dropped.get()}, kGroup, kMember, settings); });
    return;
  }
  // Each notice a second later than the one before, so no time text can be reused.
  std::uint32_t time = kTime;
  runNotices(state, [&] {
    host::CMessageWrap{dropped.get()}.setM_uiCreateTime(++time);
    velmute::postBlockNotice({dropped.get()}, kGroup, kMember, settings);
  });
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
  benchmark::RegisterBenchmark(kNoticeHost, &noticeByHost);
}

}  // namespace bench
