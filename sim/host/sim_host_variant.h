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
 *   SIM_HOST_NO_FROM_USR           CMessageWrap without -m_nsFromUsr (likewise _CONTENT,
 *                                  _PUSH_PREFIX, _MESSAGE_TYPE, _CREATE_TIME for the other getters)
 *   SIM_HOST_NO_SET_STATUS         CMessageWrap without -setM_uiStatus: (likewise _SET_TO_USR,
 *                                  _SET_CREATE_TIME, _SET_CONTENT)
 *   SIM_HOST_NO_CENTER_SERVICE     MMServiceCenter without -getService:
 *   SIM_HOST_NO_CURRENT_CONTEXT    MMContext without +currentContext
 *   SIM_HOST_NO_CONTEXT_SERVICE    MMContext without -getService:
 *   SIM_HOST_NO_CONTACT_SEARCH     CContactMgr without -getContactForSearchByName:
 *   SIM_HOST_NO_NICK_NAME          CContact without -m_nsNickName
 *   SIM_HOST_NO_BATCH_ADD_MSG      SyncCmdHandler without -BatchAddMsg:ShowPush:
 *   SIM_HOST_NO_SERVICE_CENTER     no MMServiceCenter class (the host's center has another name)
 *   SIM_HOST_NO_MESSAGE_MGR        no CMessageMgr class (the host's store has another name)
 *
 * Adding a variant: pick a new SIM_HOST_NO_<THING>, wrap the thing in #ifndef, and add one
 * sim_add_host_variant line. */
#ifndef SIM_HOST_VARIANT_H
#define SIM_HOST_VARIANT_H

#ifndef SIM_HOST_VARIANT_NAME
#define SIM_HOST_VARIANT_NAME "full"
#endif

#define SIM_HOST_INTERNAL __attribute__((visibility("hidden")))

/* The host keeps the part under a name the library does not look for. */
#ifdef SIM_HOST_NO_SERVICE_CENTER
#define MMServiceCenter SimServiceCenter
#endif
#ifdef SIM_HOST_NO_MESSAGE_MGR
#define CMessageMgr SimMessageStore
#endif

#endif
