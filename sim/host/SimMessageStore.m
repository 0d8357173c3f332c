/* The message store under a name the library does not look for, as in a host that
 * renamed it: the same class, without -AddLocalMsg:MsgWrap:. */
#define CMessageMgr SimMessageStore
#import "CMessageMgr.m"
