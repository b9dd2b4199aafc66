/* A data file whose only content is one global int named lib. */
int lib;
