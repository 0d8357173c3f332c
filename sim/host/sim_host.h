/* C view of the simulated host library, for C and C++ callers. */
#ifndef SIM_HOST_H
#define SIM_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

/* "full" for libWeChatHost, else the variant name (e.g. "nodefaultcenter"). */
const char *sim_host_variant(void);

#ifdef __cplusplus
}
#endif

#endif
