/* The handler of a host without the m_arrMsgList ivar: the entry points still run, with
 * nothing to hand on. */
#define SIM_SYNC_WITHOUT_LIST 1
#import "SyncCmdHandler.m"
