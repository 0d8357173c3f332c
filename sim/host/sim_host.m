#include "sim_host.h"
#include "sim_host_variant.h"

const char *sim_host_variant(void)
{
  return SIM_HOST_VARIANT_NAME;
}
