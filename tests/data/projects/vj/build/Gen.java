class Gen {}
