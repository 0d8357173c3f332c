/* Which parts of the host this build leaves out. Each variant library is the full host
 * built with one or more of these defined (see sim_add_host_variant in sim/CMakeLists.txt):
 *
 *   SIM_HOST_NO_DEFAULT_CENTER     MMServiceCenter without +defaultCenter
 *   SIM_HOST_NO_CONTEXT            no MMContext class
 *   SIM_HOST_NO_SYNC_HANDLER       no SyncCmdHandler class
 *   SIM_HOST_NO_MSG_LIST           SyncCmdHandler without the m_arrMsgList ivar
 *   SIM_HOST_NO_HANDLE_BATCH       SyncCmdHandler without -HandleBatch:ShowPush:
 *   SIM_HOST_INHERITED_BATCH       entry points and ivar live in SyncCmdHandlerBase only
 *   SIM_HOST_NO_CONTACT_MGR        no CContactMgr class
 *   SIM_HOST_NO_ADD_LOCAL_MSG      CMessageMgr without -AddLocalMsg:MsgWrap:
 *   SIM_HOST_NO_MESSAGE_WRAP_INIT  CMessageWrap without -initWithMsgType:
 *
 * Adding a variant: pick a new SIM_HOST_NO_<THING>, wrap the thing in #ifndef, and add one
 * sim_add_host_variant line. */
#ifndef SIM_HOST_VARIANT_H
#define SIM_HOST_VARIANT_H

#ifndef SIM_HOST_VARIANT_NAME
#define SIM_HOST_VARIANT_NAME "full"
#endif

#define SIM_HOST_INTERNAL __attribute__((visibility("hidden")))

#endif
