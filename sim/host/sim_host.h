/* C view of the simulated host library, for C and C++ callers. */
#ifndef SIM_HOST_H
#define SIM_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

/* "full" for libWeChatHost, else the variant name (e.g. "nodefaultcenter"). */
const char *sim_host_variant(void);

/* The host's live instance of the named service class ("CMessageMgr", "CContactMgr"),
 * the one MMServiceCenter / MMContext hand out; NULL when the class does not exist.
 * Works in every variant, also those without +defaultCenter or MMContext; "CMessageMgr"
 * names the message store also where its class has another name. */
void *sim_host_service(const char *className);

#ifdef __cplusplus
}
#endif

#endif
